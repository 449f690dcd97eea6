"""The key texts of the special keys, read from the program's own header (screen/key_codes.h):
KEY["home"] is the one-character text that Home delivers."""
import os
import re

_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "screen", "key_codes.h")
KEY = {name: chr(int(code)) for name, code in
       re.findall(r"char32_t key_(\w+) = (\d+);", open(_HEADER, encoding="utf-8").read())}
