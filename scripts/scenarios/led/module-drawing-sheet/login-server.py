"""A stand-in for the LED database service's supplier login, over HTTPS on
127.0.0.1: "/login.php" answers the two lines "OK" and the brand to the
account given (Basic authentication) and 401 to any other. Arguments: the
certificate and key files, the account's user and password, the file that
gets the port once the server listens and the file that gets one line per
request (its path and whether it carried the account)."""
import base64
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
from https_stand_in import QuietHandler, serve  # noqa: E402

cert, key, user, password, port_file, log_file = sys.argv[1:7]
expected = "Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()


class Handler(QuietHandler):
    def do_GET(self):
        good = self.headers.get("Authorization") == expected
        with open(log_file, "a") as log:
            log.write(f"{self.path} {'account' if good else 'none'}\n")
        if self.path.split("?")[0] == "/login.php" and good:
            self.reply(200, b"OK\nBrelle LED\n")
        else:
            self.reply(401, headers=[("WWW-Authenticate", 'Basic realm="leddb"')])


serve(Handler, cert, key, port_file)
