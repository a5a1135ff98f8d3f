// The one-file page's module: crewdesk.html holds it gzip-compressed in base64
// (crewdeskPackedModule, written into the page before the script), a third of the size
// of the module itself in base64, which keeps the site within its budget. It is unpacked
// with the browser's own DecompressionStream and instantiated here in place of a fetch.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  var text = atob(crewdeskPackedModule);
  var packed = new Uint8Array(text.length);
  for (var i = 0; i < text.length; i++) {
    packed[i] = text.charCodeAt(i);
  }
  var unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  new Response(unpacked).arrayBuffer()
    .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
    .then(function (result) { receiveInstance(result.instance, result.module); }, function (error) {
      console.error('The editor could not start: ' + error.message);
    });
  return {};  // the exports come through receiveInstance
};
