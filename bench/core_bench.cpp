// What one key costs in the core, on the test harness's headless program over an
// in-memory directory, and what turning the page into the window's pixels costs. The program is
// brought to the roster screen once per benchmark; keys are then dispatched one at a time, as the
// key loop does, and the page's changes are taken after each as the window takes them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "history/keeping.h"
#include "pictures/title_screen.h"
#include "platform/headless/headless_platform.h"
#include "platform/window/page_pixels.h"
#include "program/key_loop.h"
#include "savefile/codec.h"
#include "savefile/demo_campaign.h"
#include "session/context.h"
#include "support/program_harness.h"

namespace crewdesk {
namespace {

// One program on the roster screen with the demo campaign loaded, waiting for a key.
class RosterProgram {
  public:
    RosterProgram() {
        const SaveImage image = demoCampaignImage();
        program_.files.putFile("DEMO.BSG", {image.begin(), image.end()});
        program_.run(" DEMO{Enter}");
        if (!ctx_.shell.firstDisplayDone) {
            throw std::logic_error("the demo campaign did not reach the roster screen");
        }
        ctx_.screen.takeChanges();
    }

    void moveStarTo(Line line) {
        ctx_.shell.currentLine = line;
        ctx_.screen.takeChanges();
    }

    // One key as the key loop handles it, and the page area the window would convert.
    long press(Key key) {
        dispatchKey(ctx_, key);
        const ScreenChanges changes = ctx_.screen.takeChanges();
        if (changes.paletteChanged) {
            return long{pageWidth} * pageHeight;
        }
        long area = 0;
        for (const PageRectangle& band : changes.bands) {
            area += band.area();
        }
        return area;
    }

    void queueKeys(const std::vector<Key>& keys) { program_.platform.addKeys(keys); }
    Screen& screen() { return ctx_.screen; }
    Context& context() { return ctx_; }

  private:
    testing::ProgramHarness program_;
    Context& ctx_ = program_.ctx;
};

// Runs keys in turn, one per iteration, and reports the mean area of page changed.
void pressInTurn(benchmark::State& state, RosterProgram& program, const std::vector<Key>& keys) {
    std::size_t next = 0;
    long changedPixels = 0;
    for (auto _ : state) {
        changedPixels += program.press(keys[next]);
        next = (next + 1) % keys.size();
    }
    state.counters["changed_px"] =
        benchmark::Counter(static_cast<double>(changedPixels), benchmark::Counter::kAvgIterations);
}

void BM_KeyArrow(benchmark::State& state) {
    RosterProgram program;
    program.moveStarTo(Line::health);
    pressInTurn(state, program, {Key::extended(keys::scanDown), Key::extended(keys::scanUp)});
}
BENCHMARK(BM_KeyArrow);

void BM_KeyPlusOnHealth(benchmark::State& state) {
    RosterProgram program;
    program.moveStarTo(Line::health);
    pressInTurn(state, program, {Key::character(keys::plus)});
}
BENCHMARK(BM_KeyPlusOnHealth);

void BM_KeyP(benchmark::State& state) {
    RosterProgram program;
    pressInTurn(state, program, {Key::character('P')});
}
BENCHMARK(BM_KeyP);

void BM_KeyM(benchmark::State& state) {
    RosterProgram program;
    pressInTurn(state, program, {Key::character('M')});
}
BENCHMARK(BM_KeyM);

void BM_KeyTabOnDecorations(benchmark::State& state) {
    RosterProgram program;
    program.moveStarTo(Line::decorations);
    pressInTurn(state, program, {Key::character(keys::tab)});
}
BENCHMARK(BM_KeyTabOnDecorations);

// F1 opens the help, the queued Escape closes it, and the header is drawn again.
void BM_KeyF1ThenEscape(benchmark::State& state) {
    RosterProgram program;
    long changedPixels = 0;
    for (auto _ : state) {
        program.queueKeys({Key::character(keys::escape)});
        changedPixels += program.press(Key::extended(keys::scanF1));
    }
    state.counters["changed_px"] =
        benchmark::Counter(static_cast<double>(changedPixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyF1ThenEscape);

// The demo campaign's image with its started missions set to `started`: versions that
// differ, as a campaign the game flies on gives.
FileContents demoVersion(int started) {
    SaveImage image = demoCampaignImage();
    image[42] = static_cast<std::uint8_t>(started & 0xFF);  // missionsStarted's low byte
    image[43] = static_cast<std::uint8_t>(started >> 8);
    return {static_cast<std::int64_t>(image.size()), {image.begin(), image.end()}};
}

// The loaded campaign's history at its limit, as a campaign kept for years has it.
void fillHistory(Context& ctx) {
    for (int version = 0; version < static_cast<int>(historyVersionLimit); ++version) {
        keepInHistory(ctx, demoVersion(version), HistoryReason::loaded);
    }
    if (readHistory(ctx).versions.size() != historyVersionLimit || ctx.history.failed) {
        throw std::logic_error("the history did not fill");
    }
}

// One more version kept in a full history, as each load and save keeps one: the history
// read and decoded, the oldest dropped, encoded and written whole.
void BM_KeepInFullHistory(benchmark::State& state) {
    RosterProgram program;
    fillHistory(program.context());
    int next = static_cast<int>(historyVersionLimit);
    for (auto _ : state) {
        keepInHistory(program.context(), demoVersion(next++ % 2000), HistoryReason::replaced);
    }
}
BENCHMARK(BM_KeepInFullHistory)->Unit(benchmark::kMillisecond);

// F2 over a full history: the history read, the page drawn with the differences of the
// newest, then the queued Escape and the roster drawn again whole.
void BM_KeyF2ThenEscapeOnAFullHistory(benchmark::State& state) {
    RosterProgram program;
    fillHistory(program.context());
    for (auto _ : state) {
        program.queueKeys({Key::character(keys::escape)});
        program.press(Key::extended(keys::scanF2));
    }
}
BENCHMARK(BM_KeyF2ThenEscapeOnAFullHistory)->Unit(benchmark::kMillisecond);

// The whole title, from its first clear to the clear after the key that ends it.
void BM_TitleScreen(benchmark::State& state) {
    HeadlessPlatform platform;
    Screen screen;
    for (auto _ : state) {
        platform.addKeys({Key::character(' ')});
        showTitleScreen(screen, platform);
        benchmark::DoNotOptimize(screen.page().data());
    }
}
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMicrosecond);

// A page with every attribute on it, as the roster screen has.
std::vector<std::uint8_t> patternedPage() {
    std::vector<std::uint8_t> page(static_cast<std::size_t>(pageWidth) * pageHeight);
    for (std::size_t i = 0; i < page.size(); ++i) {
        page[i] = static_cast<std::uint8_t>((i / 7 + i / pageWidth) % 16);
    }
    return page;
}

// Into a window surface at the given scale, as the window draws the page.
void convertInTurn(benchmark::State& state, int x1, int y1, int x2, int y2, bool newPalette) {
    const int scale = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> page = patternedPage();
    const int pitchBytes = pageWidth * scale * 4;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(pageWidth) * pageHeight * scale *
                                      scale);
    Palette palette = standardPalette;
    ColourTable colours = colourTableFor(palette);
    for (auto _ : state) {
        if (newPalette) {
            palette[3].red = static_cast<std::uint8_t>((palette[3].red + 1) & 63);
            colours = colourTableFor(palette);
        }
        convertPageRectangle(
            page, colours, x1, y1, x2, y2,
            &window[static_cast<std::size_t>(y1) * scale * pageWidth * scale + x1 * scale],
            pitchBytes, scale);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (x2 - x1 + 1) * (y2 - y1 + 1));
}

void BM_ConvertWholePage(benchmark::State& state) {
    convertInTurn(state, 0, 0, pageWidth - 1, pageHeight - 1, false);
}
BENCHMARK(BM_ConvertWholePage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A palette change recolours every pixel: a new colour table, then the whole page.
void BM_ConvertPaletteChange(benchmark::State& state) {
    convertInTurn(state, 0, 0, pageWidth - 1, pageHeight - 1, true);
}
BENCHMARK(BM_ConvertPaletteChange)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One value field of the crew panel: five cells of one text row.
void BM_ConvertSmallRectangle(benchmark::State& state) {
    convertInTurn(state, 208, 320, 247, 335, false);
}
BENCHMARK(BM_ConvertSmallRectangle)->Arg(1)->Arg(2);

}  // namespace
}  // namespace crewdesk

BENCHMARK_MAIN();
