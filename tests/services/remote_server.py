# A small HTTP server on 127.0.0.1 for the remote-configuration tests. Prints its port,
# then serves until stdin closes. Paths: /good, /slow (answers after 12 s), /big (300 KiB),
# /bad (not JSON), /loop (redirects to itself), /missing (404).
import http.server
import json
import sys
import threading
import time

GOOD = json.dumps({"AdsWinControl": json.dumps({"IntProperties": [{"_KeyString": "Ad_StartLevel", "_intValue": "3"}]})})


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, body, status=200):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        if self.path == "/good":
            self.answer(GOOD)
        elif self.path == "/slow":
            time.sleep(12)
            self.answer(GOOD)
        elif self.path == "/big":
            self.answer(json.dumps({"AdsWinControl": "x" * (300 * 1024)}))
        elif self.path == "/bad":
            self.answer("<html>not json</html>")
        elif self.path == "/loop":
            self.send_response(302)
            self.send_header("Location", "/loop")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.answer("missing", 404)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
