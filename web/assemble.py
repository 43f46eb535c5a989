"""Writes the site: index.html with the style, the page's scripts, and two data blocks:
the worker's script (the compiled core's loader with worker.js) and the core's .wasm as
base64. A Content-Security-Policy allows exactly those, the worker made from its block,
and no connection.

usage: assemble.py MODULE.js WEB_SOURCE_DIR SITE_DIR   (MODULE.wasm beside MODULE.js)
"""

import base64
import hashlib
import pathlib
import sys

SCRIPTS = ["zip.js", "core.js", "page.js"]
WORKER_SCRIPTS = ["worker.js"]


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def main(module_js, source_dir, site_dir):
    source = pathlib.Path(source_dir)
    loader = pathlib.Path(module_js)
    # Data, not code: the browser does not parse it as script, which keeps start-up short.
    wasm = base64.b64encode(loader.with_suffix(".wasm").read_bytes()).decode("ascii")
    worker = loader.read_text(encoding="utf-8")
    for name in WORKER_SCRIPTS:
        worker += "\n" + (source / name).read_text(encoding="utf-8")
    script = "\n".join((source / name).read_text(encoding="utf-8") for name in SCRIPTS)
    style = (source / "page.css").read_text(encoding="utf-8")
    for text, what in ((script, "script"), (worker, "script"), (style, "style")):
        if "</" + what in text.lower() or "<!--" in text:
            sys.exit(f"assemble.py: the {what} holds '</{what}' or '<!--' and cannot be put inside the page")
    policy = "; ".join([
        "default-src 'none'",
        f"script-src {digest(script)} 'wasm-unsafe-eval'",
        # The worker runs from a blob: URL made of its data block.
        "worker-src blob:",
        f"style-src {digest(style)}",
        "img-src data:",
        "connect-src 'none'",
        "form-action 'none'",
        "base-uri 'none'",
    ])
    page = (source / "index.html").read_text(encoding="utf-8")
    for key, value in (("@CSP@", policy), ("@STYLE@", style), ("@WASM@", wasm), ("@WORKER@", worker),
                       ("@SCRIPT@", script)):
        if page.count(key) != 1:
            sys.exit(f"assemble.py: index.html must hold {key} once")
        page = page.replace(key, value)
    site = pathlib.Path(site_dir)
    site.mkdir(parents=True, exist_ok=True)
    (site / "index.html").write_text(page, encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
