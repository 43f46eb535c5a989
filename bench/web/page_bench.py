"""The web page's budgets, measured (a benchmark, not a test): the site's weight over the
wire (gzip), the time until the page is ready when loaded from a local server, and the
time to convert typical drawings in the page next to stratomat-cli's time for the same
files and rules.

usage: page_bench.py --site DIR --cli PATH [--corpus DIR] [--samples-tool PATH]
                     [--files 200] [--runs 5]
"""

import argparse
import gzip
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from page_driver import (SHIFT_RULES, add_files, chromium, choose_files, convert, open_page,  # noqa: E402
                         settings_file, static_server, status, wait_for)


def site_weight(site):
    files = [p for p in pathlib.Path(site).rglob("*") if p.is_file()]
    raw = sum(p.stat().st_size for p in files)
    level6 = sum(len(gzip.compress(p.read_bytes(), 6)) for p in files)
    level9 = sum(len(gzip.compress(p.read_bytes(), 9)) for p in files)
    return raw, level6, level9


def drawings(args, folder, count):
    """count typical drawings with names of their own: the corpus's .jww files, else the samples."""
    source = folder / "source"
    source.mkdir()
    corpus = pathlib.Path(args.corpus) if args.corpus else None
    pool = sorted((corpus / "jww").glob("*.jww")) if corpus and (corpus / "jww").is_dir() else []
    if not pool:
        subprocess.run([args.samples_tool, str(source)], check=True)
        pool = sorted(p for p in source.glob("sample*.jww"))
    chosen = folder / "drawings"
    chosen.mkdir()
    paths = []
    for i in range(count):
        original = pool[i % len(pool)]
        path = chosen / f"{i:03d}_{original.name}"
        shutil.copyfile(original, path)
        paths.append(path)
    return paths, ("corpus" if corpus and pool[0].is_relative_to(corpus) else "samples")


def cli_times(cli, settings, paths, runs, work):
    times = []
    for run in range(runs):
        out = work / f"cli-out-{run}"
        out.mkdir()
        started = time.perf_counter()
        subprocess.run([cli, "convert", "--settings", str(settings), "--to", str(out)] + [str(p) for p in paths],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - started)
        shutil.rmtree(out)
    return times


def ready_times(driver, url, runs):
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    times = []
    for _ in range(runs):
        driver.get("about:blank")
        driver.get(url)
        times.append(wait_for("the page", lambda: driver.execute_script("return window.stratomat && window.stratomat.readyMs")))
    return [t / 1000 for t in times]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--corpus")
    parser.add_argument("--samples-tool")
    parser.add_argument("--files", type=int, default=200)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    raw, level6, level9 = site_weight(args.site)
    print(f"site weight: {raw / 1e6:.2f} MB raw, {level6 / 1e6:.2f} MB gzip -6, {level9 / 1e6:.2f} MB gzip -9 "
          f"(budget 2 MB)")

    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        paths, origin = drawings(args, work, args.files)
        settings = work / "rules.dat"
        settings_file(settings, SHIFT_RULES)
        native = cli_times(args.cli, settings, paths, args.runs, work)

        downloads = work / "downloads"
        downloads.mkdir()
        with static_server(args.site) as url, chromium(work / "profile", downloads) as driver:
            ready = ready_times(driver, url, args.runs)
            print(f"ready from a local server: median {statistics.median(ready):.3f} s, "
                  f"worst {max(ready):.3f} s of {args.runs} loads (budget 1 s)")
            open_page(driver, url, downloads)
            choose_files(driver, "settings-file", [settings])
            wait_for("the settings file", lambda: "読み込みました" in status(driver, "settings-status"))
            listing = add_files(driver, paths) / 1000
            page = [convert(driver) / 1000 for _ in range(args.runs)]
        size = sum(p.stat().st_size for p in paths) / 1e6

    print(f"listing {len(paths)} drawings in the page (reading them, version and memo): {listing:.3f} s")
    print(f"converting {len(paths)} drawings ({origin}, {size:.1f} MB): "
          f"stratomat-cli median {statistics.median(native):.3f} s (best {min(native):.3f}), "
          f"page median {statistics.median(page):.3f} s (best {min(page):.3f}, first {page[0]:.3f}); "
          f"ratio {statistics.median(page) / statistics.median(native):.2f} (budget 3)")


if __name__ == "__main__":
    main()
