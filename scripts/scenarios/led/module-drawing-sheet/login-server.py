"""A stand-in for the LED database service's supplier login, over HTTPS on
127.0.0.1: "/login.php" answers the two lines "OK" and the brand to the
account given (Basic authentication) and 401 to any other. Arguments: the
certificate and key files, the account's user and password, the file that
gets the port once the server listens and the file that gets one line per
request (its path and whether it carried the account)."""
import base64
import http.server
import os
import ssl
import sys

cert, key, user, password, port_file, log_file = sys.argv[1:7]
expected = "Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        good = self.headers.get("Authorization") == expected
        with open(log_file, "a") as log:
            log.write(f"{self.path} {'account' if good else 'none'}\n")
        if self.path.split("?")[0] == "/login.php" and good:
            body = b"OK\nBrelle LED\n"
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        self.send_response(401)
        self.send_header("WWW-Authenticate", 'Basic realm="leddb"')
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + ".part", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".part", port_file)
server.serve_forever()
