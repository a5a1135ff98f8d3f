// A static server for the built site on the loopback address, on a port of the system's
// choosing, checked up before a test uses it.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

async function startServer(root) {
  const log = [];
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.join(root, name);
    log.push(`${request.method} ${url.pathname}`);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      log.push('  404');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const address = `http://127.0.0.1:${server.address().port}/`;
  // Up means it answers with the page.
  const answer = await fetch(address).catch((error) => ({ ok: false, error }));
  if (!answer.ok || !(await answer.text()).includes('<canvas id="page"')) {
    server.close();
    throw new Error(`the static server at ${address} does not serve the page: ` +
                    `${answer.error || answer.status}\n${log.join('\n')}`);
  }
  // Closed, it is gone at once, as a server that went away: a browser's open connections too.
  const close = () => new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
  return { address, log, close };
}

module.exports = { startServer };
