// Serves the built page: `node web/server.mjs FOLDER [--host HOST] [--port PORT]`. By default it
// listens on every address, so that a phone on the same network can open the game, and prints
// the addresses to open. The tests import serve() and listen on loopback only.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {networkInterfaces} from 'node:os';
import {extname, join, resolve, sep} from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',  // the browser compiles it while it downloads only with this
  '.data': 'application/octet-stream',
};

// Every answer is fetched afresh, so that a rebuilt page never meets a cached half of the old one.
const commonHeaders = {
  'Cache-Control': 'no-cache',
  'X-Content-Type-Options': 'nosniff',
};

// Files are read and compressed once, and again only once they change.
const cache = new Map();

async function load(file) {
  const {mtimeMs} = await stat(file);
  const held = cache.get(file);
  if (held && held.mtimeMs === mtimeMs) return held;
  const plain = await readFile(file);
  const loaded = {mtimeMs, plain, gzipped: gzipSync(plain, {level: 9})};
  cache.set(file, loaded);
  return loaded;
}

// The file under FOLDER that the request names, or null for anything outside it.
function fileFor(folder, url) {
  let path;
  try {
    path = decodeURIComponent(new URL(url, 'http://page').pathname);
  } catch (malformed) {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(join(folder, path));
  return file.startsWith(folder + sep) ? file : null;
}

async function answer(folder, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {...commonHeaders, Allow: 'GET, HEAD'}).end();
    return;
  }
  const file = fileFor(folder, request.url);
  const type = file && contentTypes[extname(file)];
  let loaded = null;
  if (type) loaded = await load(file).catch(() => null);
  if (!loaded) {
    response.writeHead(404, {...commonHeaders, 'Content-Type': 'text/plain'}).end('Not found\n');
    return;
  }
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  const body = gzip ? loaded.gzipped : loaded.plain;
  response.writeHead(200, {
    ...commonHeaders,
    'Content-Type': type,
    'Content-Length': body.length,
    ...(gzip ? {'Content-Encoding': 'gzip'} : {}),
    Vary: 'Accept-Encoding',
  });
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Resolves to the listening server once it listens; port 0 takes a free one.
export function serve(folder, {host = '0.0.0.0', port = 8080} = {}) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => response.destroy());
  });
  return new Promise((resolved, rejected) => {
    server.once('error', rejected);
    server.listen(port, host, () => resolved(server));
  });
}

// The addresses a phone on one of this machine's networks can reach the server at.
function phoneAddresses(port) {
  return Object.values(networkInterfaces())
      .flat()
      .filter((address) => address.family === 'IPv4' && !address.internal)
      .map((address) => `http://${address.address}:${port}/`);
}

async function main(args) {
  const options = {};
  const folder = args.shift();
  while (args.length) {
    const name = args.shift();
    if (name === '--host') options.host = args.shift();
    else if (name === '--port') options.port = Number(args.shift());
    else throw new Error(`unknown option ${name}`);
  }
  if (!folder) throw new Error('usage: node web/server.mjs FOLDER [--host HOST] [--port PORT]');
  const server = await serve(folder, options);
  const {port} = server.address();
  console.log(`Serving ${folder} on port ${port}. Open one of these on a phone on the same network:`);
  for (const address of phoneAddresses(port)) console.log(`  ${address}`);
  console.log(`or http://localhost:${port}/ here. Ctrl+C stops.`);
}

if (process.argv[1] && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  main(process.argv.slice(2)).catch((error) => {
    console.error(`server.mjs: ${error.message}`);
    process.exit(1);
  });
}
