"""Rules by layer name and bound images on the page, in Chromium, against the command line:
a name-rules CSV loaded as the fifth choice previews the matches of `convert --name-rules
--dry-run` and converts to the same bytes; a table with a bad row is refused by its line
and changes nothing; the names inventory saves the CSV of `names --csv`; a drawing with
bound images saved as 600 fails with its cause, and with the check box comes with its
images as `--images-beside` writes them.
"""

import json
import subprocess
import zipfile

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from page_driver import (add_files, check, chromium, choose_files, convert, open_page, preview_files, run_cli, status,
                         take_download, wait_for)


UNMATCHED = "：一致する規則がありません（移動しません）"


def match_texts(matches):
    """The name rows of a file in the preview, from the command line's nameMatches: the
    text and the entities."""
    rows = []
    for m in matches:
        name = f"{m['from']} {m['groupName'] + '/' if m['groupName'] else ''}{m['layerName'] or '（名前なし）'}"
        if m["ruleLine"]:
            name += f" → {m['to']}" + ("（既定）" if m["byDefault"] else f"（規則 {m['ruleLine']}）")
        else:
            name += UNMATCHED
        rows.append([name, str(m["entities"])])
    return rows


def shown_matches(driver):
    """The rows of each file in the preview that are not spanned, by file name: its name
    rows come first."""
    return {rows[0]["cells"][0]: [[p["cells"][0], p["cells"][2]] for p in rows[1:] if len(p["cells"]) > 1]
            for rows in preview_files(driver)}


def zip_of_the_run(driver, downloads):
    path = downloads / "stratomat-converted.zip"
    if path.exists():
        path.unlink()
    driver.find_element(By.ID, "download-all").click()
    take_download(downloads, path.name)
    with zipfile.ZipFile(path) as z:
        return {name: z.read(name) for name in z.namelist()}


def folder_bytes(folder):
    return {p.name: p.read_bytes() for p in folder.iterdir()}


def name_rules_as_the_command_line(driver, args, work, inputs, downloads, table):
    expected = work / "cli-names"
    expected.mkdir()
    run_cli(args.cli, ["convert", "--name-rules", table, "--to", expected] + inputs, True)
    dry = json.loads(run_cli(args.cli, ["convert", "--name-rules", table, "--dry-run", "--json"] + inputs, True))
    matches = {f["file"].replace("\\", "/").split("/")[-1]: f.get("nameMatches", []) for f in dry["files"]}

    choose_files(driver, "name-rules-file", [table])
    wait_for("the name table", lambda: "読み込みました" in status(driver, "name-rules-status"))
    check(driver.find_element(By.ID, "mode-names").is_selected(), "a loaded name table must select its choice")
    rows = len(driver.find_elements(By.CSS_SELECTOR, "#name-rules-table tbody tr"))
    check(rows > 0, "the page must show the table's rules")

    driver.find_element(By.ID, "preview").click()
    wait_for("the preview", lambda: len(preview_files(driver)) == len(inputs))
    shown = shown_matches(driver)
    compared = 0
    for path in inputs:
        if path.name in matches:
            want = match_texts(matches[path.name])
            got = shown[path.name][:len(want)]
            check(got == want, f"{path.name}: the page shows {got[:3]}, the dry run {want[:3]}")
            compared += len(want)

    convert(driver)
    got = zip_of_the_run(driver, downloads)
    want = folder_bytes(expected)
    check(got.keys() == want.keys(), f"by name the page converted {sorted(got)}, stratomat-cli {sorted(want)}")
    for name, data in got.items():
        check(data == want[name], f"{name}: by name the page's file differs from stratomat-cli's")

    # A table with a bad row is refused by its line, and the one in force stays.
    lines = table.read_bytes().split(b"\r\n")
    bad = work / "bad-names.csv"
    bad.write_bytes(b"\r\n".join(lines[:3] + ["レイヤ,,窓,G,1".encode()] + lines[3:]))
    choose_files(driver, "name-rules-file", [bad])
    wait_for("the refusal", lambda: "読み込めませんでした" in status(driver, "name-rules-status"))
    check("4行目" in status(driver, "name-rules-status"), f"the bad row must be named: {status(driver, 'name-rules-status')}")
    check(len(driver.find_elements(By.CSS_SELECTOR, "#name-rules-table tbody tr")) == rows,
          "a refused table must leave the rules as they were")
    driver.find_element(By.ID, "name-rules-save").click()
    check(take_download(downloads, table.name) == table.read_bytes(), "the saved table must be the one in force")
    # Drawings whose names the table knows best, for a page a new user would look at.
    known = sorted(inputs, key=lambda p: -sum(1 for m in matches.get(p.name, []) if m["ruleLine"]))
    return len(got), compared, known[:3]


def inventory_as_the_command_line(driver, args, inputs, downloads):
    # As bytes: the table's lines end with CR LF.
    cli = subprocess.run([str(args.cli), "names", "--csv"] + [str(p) for p in inputs], capture_output=True)
    check(cli.returncode in (0, 1), f"stratomat-cli names failed: {cli.stderr}")
    want = cli.stdout
    driver.find_element(By.ID, "inventory-make").click()
    wait_for("the inventory", lambda: "個のファイルに、レイヤ名" in status(driver, "inventory-status"))
    by_name = driver.execute_script(
        "return [...document.querySelectorAll('#inventory-table tbody tr')].map(r => [...r.cells].map(c => c.textContent))")
    rows = len(want.decode("utf-8-sig").splitlines()) - 1
    check(len(by_name) == rows, f"the page lists {len(by_name)} names, names --csv {rows}")
    Select(driver.find_element(By.ID, "inventory-order")).select_by_value("frequency")
    layers = [int(r[3]) for r in driver.execute_script(
        "return [...document.querySelectorAll('#inventory-table tbody tr')].map(r => [...r.cells].map(c => c.textContent))")
        if r[1] == "レイヤ"]
    check(layers == sorted(layers, reverse=True), "by frequency, the layer names most files use come first")
    driver.find_element(By.ID, "inventory-save").click()
    check(take_download(downloads, "stratomat-names.csv") == want, "the saved inventory must be names --csv's")
    return len(by_name)


def images_beside_as_the_command_line(driver, args, work, drawing, downloads, table):
    """Under the name table still in force."""
    expected = work / "cli-images"
    expected.mkdir()
    run_cli(args.cli, ["convert", "--name-rules", table, "--save-version", "600", "--images-beside", "--to", expected,
                       drawing], False)
    driver.find_element(By.ID, "clear-list").click()
    add_files(driver, [drawing])
    Select(driver.find_element(By.ID, "save-version")).select_by_value("600")
    if driver.find_element(By.ID, "images-beside").is_selected():
        driver.find_element(By.ID, "images-beside").click()
    driver.execute_script("window.stratomat.lastRunMs = null")
    driver.find_element(By.ID, "convert").click()
    wait_for("the refusal", lambda: driver.execute_script("return window.stratomat.lastRunMs"))
    failed = driver.find_element(By.CSS_SELECTOR, "#file-list td.result .failed").text
    check("600" in failed and "画像" in failed, f"a drawing with bound images saved as 600 must fail with its cause: {failed}")

    driver.find_element(By.ID, "images-beside").click()
    convert(driver)
    got = zip_of_the_run(driver, downloads)
    want = folder_bytes(expected)
    check(len(want) > 1 and got == want, f"with the check box the page wrote {sorted(got)}, stratomat-cli {sorted(want)}")
    check(driver.find_elements(By.ID, "images-saved"), "the results must say that the images were saved beside")
    Select(driver.find_element(By.ID, "save-version")).select_by_value("0")
    driver.find_element(By.ID, "images-beside").click()
    return sorted(got)


def preview_names(driver, count):
    driver.find_element(By.ID, "preview").click()
    wait_for("the preview", lambda: status(driver).startswith("プレビュー：") and len(preview_files(driver)) == count)
    return shown_matches(driver)


def edited_table_as_the_command_line(driver, args, work, files, downloads, table):
    """Rows removed, retargeted, moved and added on the page: the saved table, read by the
    command line, matches as the page previews."""
    def rows():
        return driver.find_elements(By.CSS_SELECTOR, "#name-rules-table tbody tr")

    before = len(rows())
    rows()[0].find_element(By.CSS_SELECTOR, "button[aria-label$='削除']").click()
    wait_for("the removal", lambda: len(rows()) == before - 1)
    first = rows()[0].find_elements(By.CSS_SELECTOR, "select.target")
    Select(first[0]).select_by_value("2")
    wait_for("the new target", lambda: "変えました" in status(driver, "name-rules-status"))
    Select(rows()[0].find_elements(By.CSS_SELECTOR, "select.target")[1]).select_by_value("8")
    wait_for("the new target", lambda: rows()[0].find_elements(By.TAG_NAME, "td")[4].find_elements(
        By.TAG_NAME, "select")[1].get_attribute("value") == "8")
    rows()[0].find_element(By.CSS_SELECTOR, "button[aria-label$='下へ']").click()
    driver.find_element(By.ID, "name-rule-pattern").send_keys("*")
    Select(driver.find_element(By.ID, "name-rule-group")).select_by_value("15")
    driver.find_element(By.ID, "name-rule-add-button").click()
    wait_for("the added row", lambda: len(rows()) == before)
    shown = preview_names(driver, len(files))

    driver.find_element(By.ID, "name-rules-save").click()
    saved = work / "edited.csv"
    saved.write_bytes(take_download(downloads, table.name))
    (downloads / table.name).unlink()
    dry = json.loads(run_cli(args.cli, ["convert", "--name-rules", saved, "--dry-run", "--json"] + files, True))
    for f in dry["files"]:
        name = f["file"].replace("\\", "/").split("/")[-1]
        want = match_texts(f.get("nameMatches", []))
        got = shown[name][:len(want)]
        check(got == want, f"{name}: after editing, the page shows {got[:3]}, the saved table {want[:3]}")
        check(not any(t.endswith(UNMATCHED) for t, _ in want), f"{name}: the added '*' row must match every layer left")
    return before


def run(args, work, inputs, url, table):
    downloads = work / "downloads-names"
    downloads.mkdir()
    with chromium(work / "profile-names", downloads) as driver:
        open_page(driver, url, downloads)
        add_files(driver, inputs)
        count = inventory_as_the_command_line(driver, args, inputs, downloads)
        print(f"  names inventory of {len(inputs)} files: {count} rows, saved as names --csv writes it")
        converted, compared, known = name_rules_as_the_command_line(driver, args, work, inputs, downloads, table)
        print(f"  by name: {compared} layer matches as the dry run's, {converted} files as stratomat-cli writes them;"
              " a bad row refused by its line")
        drawing = next((p for p in inputs if p.name == "sample_v700_images.jww"), None)
        if drawing:
            written = images_beside_as_the_command_line(driver, args, work, drawing, downloads, table)
            print(f"  bound images at 600: refused with the cause, then written beside: {written}")
        # What a new user sees: a few drawings, their names, and the preview by name.
        driver.find_element(By.ID, "clear-list").click()
        add_files(driver, known)
        if args.screenshot:
            Select(driver.find_element(By.ID, "inventory-order")).select_by_value("name")
            driver.find_element(By.ID, "inventory-make").click()
            wait_for("the inventory", lambda: "個のファイルに、レイヤ名" in status(driver, "inventory-status"))
            preview_names(driver, len(known))
            driver.set_window_size(1200, 1000)
            height = driver.execute_script("return document.documentElement.scrollHeight")
            driver.set_window_size(1200, min(height + 100, 6000))
            driver.execute_script("window.scrollTo(0, 0)")
            driver.save_screenshot(str(args.screenshot))
        rows = edited_table_as_the_command_line(driver, args, work, known, downloads, table)
        print(f"  a table of {rows} rows edited on the page (removed, retargeted, moved, added), saved,"
              " and read by stratomat-cli: the same matches")
