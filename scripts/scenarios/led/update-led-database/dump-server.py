"""A stand-in for the LED database service's production dumps, over HTTPS
on 127.0.0.1: "/dump_xml_all.php" answers the module dump given (a file
whose lines follow the "# File: <name>" line that names them), every other
address 404. Arguments: the certificate and key files, the dump file, the
file that gets the port once the server listens and the file that gets one
line per request (its path)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from https_stand_in import QuietHandler, serve  # noqa: E402

cert, key, dump_file, port_file, log_file = sys.argv[1:6]
with open(dump_file, "rb") as f:
    dump = f.read()


class Handler(QuietHandler):
    def do_GET(self):
        with open(log_file, "a") as log:
            log.write(f"{self.path}\n")
        if self.path.split("?")[0] == "/dump_xml_all.php":
            self.reply(200, dump)
        else:
            self.reply(404)


serve(Handler, cert, key, port_file)
