// The built page served on a free local port for the browser tests and tools, as a web server
// would serve it (tools/web_server.mjs).
import { createServer } from 'node:http';
import { siteHandler } from '../../tools/web_server.mjs';

/// Serves the files of `site`; `route(request, response)` may answer a request first (true).
/// Resolves to { origin, close }.
export async function serveSite(site, route = () => false) {
  const files = siteHandler(site);
  const server = createServer((request, response) => {
    if (!route(request, response) && !files(request, response)) response.writeHead(404).end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}
