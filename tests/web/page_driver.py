"""Driving the web page in Debian's Chromium through chromedriver, for the browser test
and the benchmark: a static server on 127.0.0.1, a fresh browser profile with a download
folder, and the page's own controls.
"""

import contextlib
import socket
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

KINDS = (".jww", ".jws", ".jwc", ".jwk")
TIMEOUT = 120


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# ---- settings files, written here from the layout of the 595 lines -----------------

def folder_line(text):
    return text.encode("utf-8").hex().upper()


def settings_file(path, rules, window=None):
    """rules: (mode, [all pair], 16 group pairs, 16 layer pairs, 256 pair targets), each
    pair (lgrp, lay). window: lines 1 to 16, defaults when None."""
    mode, all_rule, groups, layers, pairs = rules
    head = window or [64, 64, 600, 520, 200, "", "", 6, 80, 80, 80, 80, 80, 80, 0, 0]  # the program's defaults
    lines = [str(v) for v in head] + [str(mode)]
    for pair in all_rule + groups + layers + pairs:
        lines += [str(pair[0]), str(pair[1])]
    check(len(lines) == 595, "the settings file must have 595 lines")
    path.write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


NO_CHANGE = (-1, -1)

# Every group moves up one; odd layers also move by three, even ones stay.
SHIFT_RULES = (3, [(5, -1)], [(g ^ 1, -1) for g in range(16)], [(-1, (l + 1) % 16) for l in range(16)],
               [((c // 16 + 1) % 16, (c % 16 + 3) % 16 if c % 2 else -1) for c in range(256)])

# ---- the browser -----------------------------------------------------------------

def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@contextlib.contextmanager
def static_server(site):
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(port),
                               "--directory", str(site)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port), timeout=0.2):
                break
            time.sleep(0.1)
        yield f"http://127.0.0.1:{port}/index.html"
    finally:
        server.terminate()
        server.wait()


@contextlib.contextmanager
def chromium(profile, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--disable-background-networking", "--disable-component-update", "--no-first-run",
                 f"--user-data-dir={profile}", "--window-size=1200,1000"):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {
        "download.default_directory": str(downloads),
        "download.prompt_for_download": False,
        "profile.default_content_setting_values.automatic_downloads": 1,
    })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()


def wait_for(what, condition, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}")


def open_page(driver, url, downloads):
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
    driver.get(url)
    wait_for("the page to be ready", lambda: driver.execute_script("return document.body.dataset.ready === 'true'"))
    policy = driver.find_element(By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
    check("connect-src 'none'" in policy, f"the page's policy must forbid connections: {policy}")
    check("このコンピュータから出ません" in driver.find_element(By.ID, "privacy").text,
          "the page must say that files stay on this computer")


def status(driver, element="status"):
    return driver.find_element(By.ID, element).text


def choose_files(driver, element, paths):
    driver.find_element(By.ID, element).send_keys("\n".join(str(p) for p in paths))


def preview_files(driver):
    """The preview table, a list per file: its own row, then its parts, each
    {cells, warning}."""
    return driver.execute_script(
        "return [...document.querySelectorAll('#preview-table tbody')].map(b => [...b.rows].map(r => "
        "({cells: [...r.cells].map(c => c.textContent), warning: r.classList.contains('warning')})))")


def list_rows(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#file-list tbody tr')].map("
        "r => [...r.cells].slice(0, 6).map(c => c.textContent))")


def add_files(driver, paths, element="files", rows=None):
    """Chooses the files (or a folder) and waits until the list describes them, then holds
    rows rows (default: as many as paths); answers the page's time for it in ms."""
    driver.execute_script("window.stratomat.lastListMs = null")
    choose_files(driver, element, paths)
    ms = wait_for("the list to describe every file", lambda: driver.execute_script("return window.stratomat.lastListMs"))
    listed = len(list_rows(driver))
    check(listed == (len(paths) if rows is None else rows), f"the list holds {listed} files")
    return ms


def take_download(folder, name, timeout=30):
    path = folder / name
    wait_for(f"the download of {name}", lambda: path.exists() and not path.with_name(name + ".crdownload").exists()
             and path.stat().st_size > 0, timeout)
    # A finished download is renamed into place; give it a moment to be complete.
    size = -1
    while size != path.stat().st_size:
        size = path.stat().st_size
        time.sleep(0.05)
    return path.read_bytes()


def convert(driver):
    """Presses 変換 and waits for the run to end; answers the page's time for it in ms."""
    driver.execute_script("window.stratomat.lastRunMs = null")
    driver.find_element(By.ID, "convert").click()
    ms = wait_for("the conversion", lambda: driver.execute_script("return window.stratomat.lastRunMs"))
    check("個のファイルを変換しました。" in status(driver) and "保存して下さい" in status(driver),
          f"the run ended with: {status(driver)}")
    return ms


def converted_links(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#file-list a[download]')].map(a => a.getAttribute('download'))")


def run_cli(cli, args, expect_some_failures):
    result = subprocess.run([str(cli)] + [str(a) for a in args], capture_output=True, text=True)
    check(result.returncode in ((0, 1) if expect_some_failures else (0,)),
          f"stratomat-cli {args[0]} failed: {result.stderr}")
    return result.stdout
