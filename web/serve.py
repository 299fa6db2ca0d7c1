#!/usr/bin/env python3
"""Serves the built page (scripts/web --serve, scripts/test-web): each file with its own type,
precompressed (.br, .gz beside it, when not older than the file) when the browser takes that
encoding, and revalidated on every start, so the service worker and a new build are always
seen. No folder listings.
    serve.py DIRECTORY PORT [ADDRESS]"""
import email.utils
import http.server
import os
import sys

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.png': 'image/png',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        self.send_file(body=True)

    def do_HEAD(self):
        self.send_file(body=False)

    def send_file(self, body):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        kind = TYPES.get(os.path.splitext(path)[1])
        if kind is None or not os.path.isfile(path):
            self.send_error(404)
            return
        accepted = {part.split(';')[0].strip() for part in self.headers.get('Accept-Encoding', '').split(',')}
        encoding, served = None, path
        for name, suffix in ENCODINGS:
            # A compressed copy older than its file is stale (the file was replaced): not served.
            if name in accepted and os.path.isfile(path + suffix) and \
                    os.stat(path + suffix).st_mtime_ns >= os.stat(path).st_mtime_ns:
                encoding, served = name, path + suffix
                break
        stat = os.stat(path)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "identity"}"'
        if self.headers.get('If-None-Match') == tag:
            self.send_response(304)
            self.send_header('ETag', tag)
            self.end_headers()
            return
        with open(served, 'rb') as file:
            data = file.read()
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Length', str(len(data)))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, format, *args):
        sys.stderr.write(f'serve: {self.address_string()} {format % args}\n')


def main():
    directory, port = sys.argv[1], int(sys.argv[2])
    address = sys.argv[3] if len(sys.argv) > 3 else '0.0.0.0'
    handler = lambda *args, **kwargs: Handler(*args, directory=directory, **kwargs)
    with http.server.ThreadingHTTPServer((address, port), handler) as server:
        server.serve_forever()


if __name__ == '__main__':
    main()
