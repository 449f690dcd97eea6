#!/usr/bin/env python3
"""The Windows zip holds exactly midpoints.exe (the one built) and the Japanese read-me, which is UTF-8
with a byte-order mark and CRLF line ends, as Windows tools expect of Japanese text.
  zip_test.py ZIP EXE
"""
import sys
import zipfile

zip_path, exe_path = sys.argv[1:3]
failures = []
with zipfile.ZipFile(zip_path) as z:
    names = sorted(z.namelist())
    if names != ["README-ja.txt", "midpoints.exe"]:
        failures.append("contents are %s" % names)
    else:
        if z.read("midpoints.exe") != open(exe_path, "rb").read():
            failures.append("the exe in the zip is not the one built")
        raw = z.read("README-ja.txt")
        if not raw.startswith(b"\xef\xbb\xbf"):
            failures.append("the read-me has no byte-order mark")
        if raw.count(b"\n") != raw.count(b"\r\n") or not raw.endswith(b"\r\n"):
            failures.append("the read-me's lines do not all end in CRLF")
        readme = raw.decode("utf-8-sig")
        for text in ("midpoints.exe", "終了しますか。（Ｙ＝０，初期画面＝９）", "テンキー", "Ｔ：対角線", "Ｓ：", "Ｌ：明るい画面",
                     "Ctrl＋C"):
            if text not in readme:
                failures.append("the read-me lacks %s" % text)
for f in failures:
    print("FAIL " + f)
print("%d passed, %d failed" % (0 if failures else 1, len(failures)))
sys.exit(1 if failures else 0)
