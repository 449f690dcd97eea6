#!/usr/bin/env python3
"""The IT staff's kit: make_kit.py at an address, then every file read back as what it claims to be:
the profile as a property list with its web clip, the clip's icon a 180x180 PNG, the Chromebook policy
as JSON of its form, qr.png decoded to the address (by jsQR), the zip holding the site; and an address
that is not https refused.

  kit_test.py MAKE_KIT SITE ICON_180 QRCODE_JS E2E_DIR
"""
import json
import os
import plistlib
import subprocess
import sys
import tempfile
import zipfile

from png_file import png_pixels

make_kit, site, icon, qrcode, e2e = sys.argv[1:6]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


url = "https://school.example/midpoints/"
out = tempfile.mkdtemp(prefix="midpoints-kit-")
run = subprocess.run([sys.executable, make_kit, "--url", url, "--site", site, "--icon", icon, "--qrcode", qrcode, "--out", out],
                     capture_output=True, text=True)
check(run.returncode == 0, "the kit is made for %s" % url)

with open(os.path.join(out, "midpoints.mobileconfig"), "rb") as f:
    p = plistlib.load(f)
check(p.get("PayloadType") == "Configuration" and p.get("PayloadVersion") == 1 and p.get("PayloadIdentifier")
      and len(p.get("PayloadUUID", "")) == 36, "the profile is a Configuration with its identifier, UUID and version 1")
clip = (p.get("PayloadContent") or [{}])[0]
check(len(p.get("PayloadContent", [])) == 1 and clip.get("PayloadType") == "com.apple.webClip.managed",
      "it holds one managed web clip")
check(clip.get("URL") == url and clip.get("Label") == "中点四角形" and clip.get("FullScreen") is True and clip.get("IsRemovable") is False,
      "the clip has the address, the label 中点四角形, FullScreen and not IsRemovable")
check(clip.get("PayloadIdentifier") and len(clip.get("PayloadUUID", "")) == 36 and clip.get("PayloadVersion") == 1
      and clip["PayloadUUID"] != p["PayloadUUID"], "the clip has an identifier, UUID and version of its own")
with tempfile.NamedTemporaryFile(suffix=".png", delete=False) as f:
    f.write(clip.get("Icon", b""))
rows = png_pixels(f.name)
check(rows is not None and len(rows) == 180 and len(rows[0]) == 180, "the clip's icon is a 180x180 PNG")

with open(os.path.join(out, "chrome-policy.json")) as f:
    policy = json.load(f)
check(policy == [{"url": url, "default_launch_container": "window"}], "the Chromebook policy has the form asked for")

decode = ("const { PNG } = require('pngjs'); const jsQR = require('jsqr'); const fs = require('fs');"
          "const p = PNG.sync.read(fs.readFileSync(process.argv[1]));"
          "const c = jsQR(new Uint8ClampedArray(p.data), p.width, p.height); console.log(c ? c.data : '');")
read = subprocess.run(["node", "-e", decode, os.path.join(out, "qr.png")], capture_output=True, text=True,
                      env={**os.environ, "NODE_PATH": os.path.join(e2e, "node_modules")}).stdout.strip()
check(read == url, "qr.png decodes to the address (%s)" % read)

with zipfile.ZipFile(os.path.join(out, "midpoints-site.zip")) as z:
    names = set(z.namelist())
check({"index.html", "midpoints.js", "sw.js", "qrcode.js"} <= names, "the zip holds the site")
with open(os.path.join(out, "配布の手引き.md"), encoding="utf-8") as f:
    guide = f.read()
check("HTTPS" in guide and "Cache-Control: no-cache" in guide and "https://school.example" in guide, "the guide names HTTPS, the origin and the cache header")

for bad in ("http://school.example/", "ftp://school.example/", "school.example", "https://"):
    r = subprocess.run([sys.executable, make_kit, "--url", bad, "--site", site, "--icon", icon, "--qrcode", qrcode,
                        "--out", tempfile.mkdtemp()], capture_output=True, text=True)
    check(r.returncode == 2 and "https://" in r.stderr, "%s is refused with a clear message" % bad)

print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
