"""What the scenarios' HTTPS stand-ins share: a reply with a body, and the
server on 127.0.0.1 at a free port, over TLS with the certificate and key
given, that writes its port to a file (by rename, so that a reader never
sees half of it) once it listens and then serves until it is killed."""
import http.server
import os
import ssl


class QuietHandler(http.server.BaseHTTPRequestHandler):
    """A handler that logs nothing to the terminal."""

    def reply(self, status, body=b"", headers=()):
        self.send_response(status)
        if body:
            self.send_header("Content-Type", "text/plain")
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def log_message(self, *args):
        pass


def serve(handler, cert, key, port_file):
    server = http.server.HTTPServer(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(port_file + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".part", port_file)
    server.serve_forever()
