"""A stand-in for the LED database service's production dumps, over HTTPS
on 127.0.0.1: "/dump_xml_all.php" answers the module dump given (a file
whose lines follow the "# File: <name>" line that names them), every other
address 404. Arguments: the certificate and key files, the dump file, the
file that gets the port once the server listens and the file that gets one
line per request (its path)."""
import http.server
import os
import ssl
import sys

cert, key, dump_file, port_file, log_file = sys.argv[1:6]
with open(dump_file, "rb") as f:
    dump = f.read()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log_file, "a") as log:
            log.write(f"{self.path}\n")
        if self.path.split("?")[0] == "/dump_xml_all.php":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(dump)))
            self.end_headers()
            self.wfile.write(dump)
            return
        self.send_response(404)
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
