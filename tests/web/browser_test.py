"""The web page in a real browser: Debian's Chromium, driven through chromedriver.

Loads the site from a local server, reads a settings file, picks drawings (the real ones
of the corpus when it is there, and the builders' samples), previews and converts them,
takes every download and compares it byte for byte with what stratomat-cli writes for the
same files and rules, by layer name too. Then opens the page from file://, sets rules through its selectors,
converts again, and saves the settings file. The page must make no request but for
itself, and the browser must report no error.

usage: browser_test.py --site DIR --cli PATH [--samples-tool PATH] [--corpus DIR]
                       [--screenshot PNG] [--work DIR]
"""

import argparse
import contextlib
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import Select, WebDriverWait

import page_names
import page_promises
from page_driver import (KINDS, NO_CHANGE, SHIFT_RULES, Failure, add_files, check, chromium, choose_files, convert,
                         converted_links, folder_line, list_rows, open_page, preview_files, run_cli, settings_file, static_server,
                         status, take_download, wait_for)


# ---- expectations, computed here from the rules and the command line's answers ------

FIXED_TIME = 1711962000  # 2024-04-01, the time every input file gets

# What the test sets through the page's own selectors: group 0 to group 2.
GROUP_RULES = (1, [NO_CHANGE], [(2, -1)] + [NO_CHANGE] * 15, [NO_CHANGE] * 16, [NO_CHANGE] * 256)
WINDOW_LINES = [10, 20, 800, 600, 250, folder_line("C:\\図面\\受領"), folder_line("D:\\変換後"), 1,
                90, 40, 120, 130, 70, 50, 12, 34]


def check_downloads(driver, downloads, expected_dir, names):
    """Clicks the links of names and compares each download with the command line's file."""
    for name in names:
        driver.find_element(By.CSS_SELECTOR, f"#file-list a[download={json.dumps(name, ensure_ascii=False)}]").click()
        got = take_download(downloads, name)
        check(got == (expected_dir / name).read_bytes(), f"{name}: the page's file differs from stratomat-cli's")
        (downloads / name).unlink()


def check_no_requests_but_the_page(driver, page_url):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    check(page_url in urls, "the browser's log of requests must show the page itself")
    # The browser's own pages (chrome://) are not the page's; blob: and data: stay inside it.
    others = [u for u in urls if u != page_url and u.startswith(("http:", "https:", "ws:", "wss:", "file:"))]
    check(not others, f"the page made requests: {others[:5]}")


def check_browser_log(driver):
    errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
    check(not errors, f"the browser reported errors: {errors[:3]}")


# ---- the test --------------------------------------------------------------------

def gather_inputs(args, folder):
    folder.mkdir(parents=True)
    if args.samples_tool:
        subprocess.run([str(args.samples_tool), str(folder)], check=True)
    corpus = pathlib.Path(args.corpus) if args.corpus else None
    if corpus and corpus.is_dir():
        for path in sorted(corpus.glob("*/*")):
            if path.suffix.lower() in KINDS and not (folder / path.name).exists():
                shutil.copyfile(path, folder / path.name)
    inputs = sorted(folder.iterdir())
    check(any(p.suffix.lower() in KINDS for p in inputs), "no drawings to convert (no samples, no corpus)")
    for path in inputs:  # one time for all, so that the list (and the screenshot) stay the same
        os.utime(path, (FIXED_TIME, FIXED_TIME))
    return inputs


def same_names(work, pair):
    """Two different drawings under one name, twice: in the subfolders x and y of a chosen
    folder (beside a file of another kind that the folder choice leaves out), and in two
    folders chosen one file at a time. Answers the folder, the two files, and the ZIP names
    that each source's output must have."""
    name = "同名" + pair[0].suffix
    top = work / "chosen" / "top"
    zip_names = {}
    for sub, source in zip("xy", pair):
        (top / sub).mkdir(parents=True)
        shutil.copyfile(source, top / sub / name)
        zip_names.setdefault(source.name, []).append(f"top/{sub}/{name}")
    (top / "readme.txt").write_text("not a drawing")
    singles = []
    for number, source in enumerate(pair, 1):
        folder = work / f"single{number}"
        folder.mkdir()
        shutil.copyfile(source, folder / name)
        singles.append(folder / name)
    zip_names[pair[0].name].append(name)
    zip_names[pair[1].name].append(name.replace(".", " (2).", 1))
    return top, singles, zip_names


def expected_preview(cli, path, settings):
    """The command line's dry run of one file: its moves and warnings, or None when it
    would not convert."""
    report = json.loads(run_cli(cli, ["convert", "--dry-run", "--json", "--settings", settings, path], True))
    result = report["files"][0]
    if result["status"] != "would convert":
        return None
    return result["moves"], result["warnings"]


def few_of_each_kind(names, count):
    chosen = []
    for kind in KINDS:
        chosen += [n for n in sorted(names) if n.lower().endswith(kind)][:count]
    return chosen


def served_page(args, work, inputs, expected):
    downloads = work / "downloads-http"
    downloads.mkdir()
    with static_server(args.site) as url, chromium(work / "profile", downloads) as driver:
        started = time.time()
        open_page(driver, url, downloads)
        print(f"  page ready after {time.time() - started:.2f} s (driver's view)")

        choose_files(driver, "settings-file", [work / "shift.dat"])
        wait_for("the settings file", lambda: "読み込みました" in status(driver, "settings-status"))
        check(driver.find_element(By.ID, "mode-3").is_selected(), "the settings file's mode must be shown")

        add_files(driver, inputs)
        listing = json.loads(run_cli(args.cli, ["list", "--json", inputs[0].parent], False))
        by_name = {f["name"]: f for f in listing["files"]}
        for row in list_rows(driver):
            want = by_name[row[0]]
            check(row == [want["name"], want["kind"], want["memo"], want["modified"], str(want["size"]), want["version"] or ""],
                  f"{row[0]}: the list shows {row[1:]} where the window shows {want}")

        driver.find_element(By.ID, "preview").click()
        wait_for("the preview", lambda: len(preview_files(driver)) == len(inputs))
        files_by_name = {rows[0]["cells"][0]: rows for rows in preview_files(driver)}
        only_in_blocks = 0  # moves of members of block definitions alone, which the page once showed as 0
        for path in inputs:
            row, *parts = files_by_name[path.name]
            expected_run = expected_preview(args.cli, path, work / "shift.dat")
            if expected_run is None:
                check(row["cells"][2] == "", f"{path.name}: the preview must not count a file it would not convert")
                continue
            moves, warnings = expected_run
            only_in_blocks += sum(1 for m in moves if m["entities"] == 0 and m["inBlocks"] > 0)
            want = [path.name, "変換できます", str(sum(m["entities"] for m in moves)), str(sum(m["inBlocks"] for m in moves))]
            check(row["cells"] == want, f"{path.name}: preview {row['cells']}, the dry run {want}")
            want_moves = [[f"{m['from']} → {m['to']}", "", str(m["entities"]), str(m["inBlocks"])] for m in moves]
            shown_moves = [p["cells"] for p in parts if len(p["cells"]) > 1]
            check(shown_moves == want_moves, f"{path.name}: preview moves {shown_moves[:3]}, the dry run {want_moves[:3]}")
            check(sum(1 for p in parts if p["warning"]) == len(warnings),
                  f"{path.name}: the preview warns {[p for p in parts if p['warning']]}, the dry run {warnings}")
        print(f"  preview as the dry run; {only_in_blocks} moves inside block definitions alone shown with their count")
        # A file's rows close and open under it, as in the window's preview.
        opener = driver.find_element(By.CSS_SELECTOR, "#preview-table tbody.parted tr.file td")
        part = driver.find_element(By.CSS_SELECTOR, "#preview-table tbody.parted tr.part")
        opener.click()
        check(not part.is_displayed() and opener.get_attribute("aria-expanded") == "false", "▸ must close a file's rows")
        opener.click()
        check(part.is_displayed(), "▸ must open a file's rows again")

        convert(driver)
        links = converted_links(driver)
        check(sorted(links) == sorted(p.name for p in expected.iterdir()),
              f"the page converted {len(links)} files, stratomat-cli {len(list(expected.iterdir()))}")
        failed = driver.execute_script(
            "return [...document.querySelectorAll('#file-list td.result .failed')].map(e => e.textContent)")
        check(len(failed) == len(inputs) - len(links), "every file not converted must show why")
        check(all(("できません：" in f or "ではありません" in f) for f in failed), f"failures must name their cause: {failed}")

        clicked = few_of_each_kind(links, 4)
        check_downloads(driver, downloads, expected, clicked)

        driver.find_element(By.ID, "download-all").click()
        archive = downloads / "stratomat-converted.zip"
        take_download(downloads, archive.name)
        with zipfile.ZipFile(archive) as z:
            check(z.testzip() is None, "the ZIP's checksums must hold")
            check(sorted(z.namelist()) == sorted(links), "the ZIP must hold every converted file")
            for name in z.namelist():
                check(z.read(name) == (expected / name).read_bytes(), f"{name} in the ZIP differs from stratomat-cli's")
        print(f"  {len(links)} files converted as stratomat-cli does; {len(clicked)} links and the ZIP compared")

        driver.refresh()
        wait_for("the page to be ready again", lambda: driver.execute_script("return document.body.dataset.ready === 'true'"))
        check(driver.find_element(By.ID, "mode-3").is_selected(), "the rules must be remembered after a reload")
        check_no_requests_but_the_page(driver, url)
        check_browser_log(driver)


def file_page(args, work, inputs, all_inputs, expected):
    expected_names = {p.name for p in expected.iterdir()}
    downloads = work / "downloads-file"
    downloads.mkdir()
    url = (pathlib.Path(args.site) / "index.html").resolve().as_uri()
    with chromium(work / "profile-file", downloads) as driver:
        open_page(driver, url, downloads)
        add_files(driver, inputs)
        # Rules that move nothing are said and asked about before anything runs.
        driver.find_element(By.ID, "preview").click()
        alert = WebDriverWait(driver, 10).until(expected_conditions.alert_is_present())
        check(alert.text.startswith("この設定では図形は移動しません"), f"the page must ask first, not {alert.text!r}")
        alert.dismiss()
        check(not preview_files(driver), "answered No, nothing is previewed")
        # A value chosen in a mode's table selects that mode: the grid comes from the module.
        layer_rows = driver.find_elements(By.CSS_SELECTOR, "#modes fieldset")[2].find_elements(By.TAG_NAME, "select")
        check(len(layer_rows) == 32, f"the per-layer table has 16 rows of two selectors, not {len(layer_rows) / 2}")
        check(layer_rows[1].get_attribute("title") != "", "each selector says what it moves")
        Select(layer_rows[1]).select_by_visible_text("５")
        check(driver.find_element(By.ID, "mode-2").is_selected(), "choosing a value must select its mode")
        Select(layer_rows[1]).select_by_visible_text("無")
        driver.find_element(By.ID, "mode-1").click()
        Select(driver.find_elements(By.CSS_SELECTOR, "#modes fieldset")[1].find_elements(By.TAG_NAME, "select")[0]
               ).select_by_visible_text("２")
        driver.find_element(By.ID, "preview").click()
        wait_for("the preview", lambda: len(preview_files(driver)) == len(inputs))
        convert(driver)
        check_downloads(driver, downloads, expected, converted_links(driver))

        driver.find_element(By.ID, "settings-save").click()
        saved = take_download(downloads, "stratomat.dat")
        check(saved == (work / "group.dat").read_bytes(), "the saved settings file must hold the rules chosen on the page")
        print(f"  from file://: {len(inputs)} files converted with rules set on the page; settings file saved")

        # Folders, and names met twice: the ZIP keeps every file apart.
        pairs = [[p for p in all_inputs if p.suffix.lower() == kind and p.name in expected_names] for kind in KINDS]
        pair = next((p[:2] for p in pairs if len(p) >= 2 and p[0].read_bytes() != p[1].read_bytes()), None)
        if pair:
            top, singles, zip_names = same_names(work, pair)
            add_files(driver, [top], "folder", len(inputs) + 2)
            add_files(driver, singles, "files", len(inputs) + 4)
            convert(driver)
            driver.find_element(By.ID, "download-all").click()
            take_download(downloads, "stratomat-converted.zip")
            with zipfile.ZipFile(downloads / "stratomat-converted.zip") as z:
                for source, names in zip_names.items():
                    for name in names:
                        check(z.read(name) == (expected / source).read_bytes(), f"{name} in the ZIP must be {source}")
            print(f"  a chosen folder and names met twice kept apart in the ZIP: {sorted(sum(zip_names.values(), []))}")
        check_no_requests_but_the_page(driver, url)
        check_browser_log(driver)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--samples-tool")
    parser.add_argument("--corpus")
    parser.add_argument("--screenshot")
    parser.add_argument("--work")
    parser.add_argument("--names-table", default=str(pathlib.Path(__file__).resolve().parents[2] / "examples" / "layer-names-ja.csv"))
    args = parser.parse_args()

    with contextlib.ExitStack() as stack:
        work = pathlib.Path(args.work) if args.work else pathlib.Path(stack.enter_context(tempfile.TemporaryDirectory()))
        if args.work:
            shutil.rmtree(work, ignore_errors=True)
            work.mkdir(parents=True)
        inputs = gather_inputs(args, work / "in")
        settings_file(work / "shift.dat", SHIFT_RULES, WINDOW_LINES)
        settings_file(work / "group.dat", GROUP_RULES)
        expected_shift = work / "cli-shift"
        expected_group = work / "cli-group"
        for folder, rules in ((expected_shift, "shift.dat"), (expected_group, "group.dat")):
            folder.mkdir()
            run_cli(args.cli, ["convert", "--settings", work / rules, "--to", folder] + inputs, True)
        few = [p for p in inputs if p.name in few_of_each_kind([i.name for i in inputs], 2) or p.name == "damaged.jww"]
        try:
            print(f"browser test: {len(inputs)} files")
            served_page(args, work, inputs, expected_shift)
            file_page(args, work, few, inputs, expected_group)
            with static_server(args.site) as url:
                page_promises.run(args, work, inputs, url)
                page_names.run(args, work, inputs, url, pathlib.Path(args.names_table))
        except Failure as failure:
            print(f"browser test FAILED: {failure}", file=sys.stderr)
            return 1
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
