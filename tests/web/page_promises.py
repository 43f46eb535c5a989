"""What the page promises around a run, in Chromium: inputs wait while a run is busy, results
go (with the reason) when the files or rules change, the stop button ends a run at once
and leaves only whole results, the page stays responsive while the worker converts, the
carry option and the save version convert as the command line does, and the keyboard
reaches and works every chooser and setting.
"""

import re
import shutil
import zipfile

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_driver import (KINDS, add_files, check, chromium, choose_files, convert, converted_links, list_rows, open_page,
                         run_cli, status, take_download, wait_for)

# Everything the page disables while a run is busy, and what stays free.
INPUTS = ["files-button", "folder-button", "clear-list", "settings-button", "settings-save", "rules-reset", "preview",
          "convert", "carry", "save-version", "mode-1"]


def is_busy(driver):
    return driver.execute_script("return document.body.classList.contains('busy')")


def result_cells(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#file-list td.result')].map(c => c.textContent)")


def start_watch(driver):
    """Records the longest pause of the page's own thread from now on, in ms."""
    driver.execute_script("""
        window.longestPause = 0;
        let last = performance.now();
        clearInterval(window.pauseWatch);
        window.pauseWatch = setInterval(() => {
          const now = performance.now();
          window.longestPause = Math.max(window.longestPause, now - last);
          last = now;
        }, 20);""")


def drop_file(driver, name):
    """Drops a made-up drawing on the page, as a drag from the desktop would."""
    driver.execute_script("""
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array(16)], arguments[0]));
        document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));""",
                          name)


def copies(work, inputs, count):
    """count copies of the inputs in subfolders of one folder: a run long enough to watch."""
    top = work / "many" / "top"
    for n in range(count):
        (top / f"copy{n}").mkdir(parents=True)
        for path in inputs:
            shutil.copyfile(path, top / f"copy{n}" / path.name)
    return top


def busy_run_keeps_its_inputs(driver, rows):
    start_watch(driver)
    driver.find_element(By.ID, "convert").click()
    wait_for("the run to start", lambda: "変換中です" in status(driver))
    disabled = driver.execute_script("return arguments[0].filter(id => !document.getElementById(id).disabled)", INPUTS)
    check(not disabled, f"while a run is busy these inputs must be disabled: {disabled}")
    check(driver.find_element(By.ID, "stop").is_enabled(), "the stop button must work while a run is busy")
    drop_file(driver, "mid-run.jww")
    said = status(driver, "list-status")
    check("途中は" in said, f"a drop during a run must be refused with its reason, not: {said}")
    wait_for("the run to end", lambda: not is_busy(driver))
    check(len(list_rows(driver)) == rows, "nothing may join the list during a run")
    cells = result_cells(driver)
    links = converted_links(driver)
    check(all(cells), "every file of the run must have its result")
    check(status(driver).startswith(f"{len(links)}個のファイルを変換しました。"),
          f"the status must count the {len(links)} converted files: {status(driver)}")
    pause = driver.execute_script("clearInterval(window.pauseWatch); return window.longestPause")
    check(pause < 1000, f"the page must stay responsive during a run; it paused {pause:.0f} ms")
    return len(links), pause


def stop_ends_the_run(driver, rows, downloads):
    driver.find_element(By.ID, "convert").click()
    wait_for("a few files to be converted", lambda: len(converted_links(driver)) >= 3)
    driver.find_element(By.ID, "stop").click()
    wait_for("the run to stop", lambda: not is_busy(driver), 20)
    said = status(driver)
    links = converted_links(driver)
    check("中止したため" in said, f"a stopped run must say so: {said}")
    check(len(links) < rows, "a stopped run must not go on to the end")
    check(f"{len(links)}個のファイルを変換しました。" in said, f"the status must count what was converted: {said}")
    left = re.search(r"残りの(\d+)個", said)
    filled = [c for c in result_cells(driver) if c]
    check(left and len(filled) == rows - int(left.group(1)), f"results only for the files handled: {len(filled)}, {said}")
    driver.find_element(By.ID, "download-all").click()
    archive = downloads / "stratomat-converted.zip"
    take_download(downloads, archive.name)
    with zipfile.ZipFile(archive) as z:
        check(len(z.namelist()) == len(links), "the ZIP of a stopped run holds exactly the files converted")
    archive.unlink()
    # The worker is fresh again: a whole run follows.
    convert(driver)
    check(len(converted_links(driver)) > len(links), "after a stop, the next run must convert every file again")
    return len(links)


def results_go_with_their_reason(driver, extra):
    # A rule changed after a conversion: the results and the ZIP are gone, and the user hears why.
    Select(driver.find_elements(By.CSS_SELECTOR, "#modes fieldset")[0].find_elements(By.TAG_NAME, "select")[1]
           ).select_by_visible_text("３")
    check(not converted_links(driver) and not any(result_cells(driver)), "a changed rule must clear the old results")
    check(not driver.find_element(By.ID, "download-all").is_displayed(), "a changed rule must take the ZIP away")
    check("変換設定を変えたため" in status(driver) and "［変換］" in status(driver),
          f"the page must say why the results went: {status(driver)}")
    # Files added after a conversion: the same.
    convert(driver)
    add_files(driver, [extra], rows=len(list_rows(driver)) + 1)
    check(not converted_links(driver), "added files must clear the old results")
    check("ファイルを追加したため" in status(driver), f"the page must say why the results went: {status(driver)}")
    check("［プレビュー］" in status(driver) and "［変換］" in status(driver),
          f"after loading, the status must say what to do next: {status(driver)}")
    # So does the preview, and it tells what comes next.
    driver.find_element(By.ID, "preview").click()
    wait_for("the preview", lambda: not is_busy(driver) and status(driver).startswith("プレビュー："))
    check("［変換］" in status(driver), f"after a preview, the status must say what to do next: {status(driver)}")
    driver.find_element(By.ID, "carry").click()
    check(not driver.find_elements(By.CSS_SELECTOR, "#preview-table"), "a changed option must clear the preview")
    check("前のプレビューを消しました" in status(driver), f"the page must say why the preview went: {status(driver)}")
    driver.find_element(By.ID, "carry").click()


def options_convert_as_the_command_line(driver, args, work, inputs, downloads):
    """The carry option and save version 600, set on the page, against stratomat-cli."""
    expected = work / "cli-options"
    expected.mkdir()
    run_cli(args.cli, ["convert", "--settings", work / "shift.dat", "--carry-layer-settings", "--save-version", "600",
                       "--to", expected] + inputs, True)
    choose_files(driver, "settings-file", [work / "shift.dat"])
    wait_for("the settings file", lambda: "読み込みました" in status(driver, "settings-status"))
    if not driver.find_element(By.ID, "carry").is_selected():
        driver.find_element(By.ID, "carry").click()
    Select(driver.find_element(By.ID, "save-version")).select_by_value("600")
    convert(driver)
    links = converted_links(driver)
    check(sorted(links) == sorted(p.name for p in expected.iterdir()),
          f"with the options the page converted {sorted(links)}, stratomat-cli {sorted(p.name for p in expected.iterdir())}")
    for name in links:
        driver.find_element(By.CSS_SELECTOR, f"#file-list a[download='{name}']").click()
        check(take_download(downloads, name) == (expected / name).read_bytes(),
              f"{name}: with the carry option and version 600 the page's file differs from stratomat-cli's")
        (downloads / name).unlink()
    return len(links)


def keyboard_path(driver):
    """Tab reaches every chooser, setting and run button in reading order; Enter and Space
    open the choosers; the arrow keys change a setting."""
    driver.execute_script("""
        window.opened = [];
        for (const id of ['files', 'folder', 'settings-file']) {
          document.getElementById(id).addEventListener('click', (e) => { window.opened.push(id); e.preventDefault(); });
        }
        document.activeElement.blur();""")
    reached = []
    keys = ActionChains(driver)
    for _ in range(400):
        keys.send_keys(Keys.TAB).perform()
        focused = driver.execute_script("return document.activeElement.id")
        if focused:
            # The mode radios are one stop: the chosen one.
            reached.append("mode" if focused.startswith("mode-") else focused)
        if focused == "convert":
            break
    order = ["files-button", "folder-button", "clear-list", "settings-button", "settings-save", "rules-reset",
             "mode", "carry", "save-version", "preview", "convert"]
    positions = [reached.index(i) if i in reached else -1 for i in order]
    check(-1 not in positions and positions == sorted(positions),
          f"Tab must reach {order} in this order; it reached {[i for i in reached if i in order]}")

    def focus_by_tab(target):
        driver.execute_script("document.activeElement.blur()")
        for _ in range(400):
            keys.send_keys(Keys.TAB).perform()
            if driver.execute_script("return document.activeElement.id") == target:
                return
        raise AssertionError(f"Tab never reached {target}")

    for button, key, chooser in (("files-button", Keys.ENTER, "files"), ("folder-button", Keys.SPACE, "folder"),
                                 ("settings-button", Keys.ENTER, "settings-file")):
        focus_by_tab(button)
        keys.send_keys(key).perform()
        check(driver.execute_script("return window.opened").count(chooser) == 1,
              f"{key!r} on {button} must open its chooser")
    focus_by_tab("save-version")
    keys.send_keys(Keys.ARROW_DOWN).perform()
    check(Select(driver.find_element(By.ID, "save-version")).first_selected_option.get_attribute("value") == "230",
          "the arrow keys must change the save version")
    keys.send_keys(Keys.ARROW_UP).perform()
    focus_by_tab("carry")
    keys.send_keys(Keys.SPACE).perform()
    check(driver.find_element(By.ID, "carry").is_selected(), "Space must set the carry option")
    keys.send_keys(Keys.SPACE).perform()


def run(args, work, inputs, url):
    downloads = work / "downloads-promises"
    downloads.mkdir()
    many = copies(work, inputs, 4)
    with chromium(work / "profile-promises", downloads) as driver:
        open_page(driver, url, downloads)
        check("ファイルを選ぶ" in status(driver), f"a fresh page must say what to do first: {status(driver)}")
        keyboard_path(driver)
        print("  keyboard: Tab reaches every chooser and setting in order; Enter, Space and arrows work them")

        choose_files(driver, "settings-file", [work / "shift.dat"])
        wait_for("the settings file", lambda: "読み込みました" in status(driver, "settings-status"))
        rows = 4 * sum(1 for p in inputs if p.suffix.lower() in KINDS)  # a folder's other files stay out
        add_files(driver, [many], "folder", rows)
        converted, pause = busy_run_keeps_its_inputs(driver, rows)
        print(f"  a busy run of {rows} files keeps its list and inputs; {converted} converted; "
              f"the page paused at most {pause:.0f} ms")
        stopped_at = stop_ends_the_run(driver, rows, downloads)
        print(f"  stopped after {stopped_at} of {rows} files: only whole results, a ZIP of them; the next run whole")
        results_go_with_their_reason(driver, inputs[0])
        print("  a changed rule, added files and a changed option clear the old results and say why")

        driver.find_element(By.ID, "clear-list").click()
        few = [p for p in inputs if p.suffix.lower() in (".jww", ".jws")][:6]
        add_files(driver, few)
        count = options_convert_as_the_command_line(driver, args, work, few, downloads)
        print(f"  carry option and version 600: {count} files as stratomat-cli writes them")
