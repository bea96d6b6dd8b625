"""What the browser tests share: skip when the tools are missing, build the
site, serve a folder on 127.0.0.1 and drive one headless Chromium."""
import contextlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, "build-web", "site")


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIP)


def need_tools():
    for tool in ("em++", "chromium", "chromedriver"):
        if shutil.which(tool) is None:
            skip(tool + " not found")
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip("python3-selenium not found")


def build_site():
    subprocess.run(["bash", os.path.join(ROOT, "tools", "build-web.sh")], check=True,
                   stdout=subprocess.DEVNULL)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


@contextlib.contextmanager
def served(folder, port=None, limit_seconds=600):
    """Serves folder on 127.0.0.1 until the block ends (at most limit_seconds)."""
    port = port or free_port()
    server = subprocess.Popen(
        ["timeout", str(limit_seconds), sys.executable, "-m", "http.server", str(port),
         "--bind", "127.0.0.1", "--directory", folder],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", port), 0.1):
                break
            time.sleep(0.05)
        yield "http://127.0.0.1:%d/" % port
    finally:
        server.terminate()
        server.wait()


@contextlib.contextmanager
def site_with(extra):
    """A folder holding the site's files and, beside them, the given
    name -> path links (scripts the tests run from the page)."""
    with tempfile.TemporaryDirectory() as folder:
        for name in os.listdir(SITE):
            os.symlink(os.path.join(SITE, name), os.path.join(folder, name))
        for name, path in extra.items():
            os.symlink(path, os.path.join(folder, name))
        yield folder


@contextlib.contextmanager
def browser(width=1280, height=720):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--window-size=%d,%d" % (width, height), "--autoplay-policy=no-user-gesture-required"):
        options.add_argument(arg)
    service = Service(executable_path=shutil.which("chromedriver"))
    driver = webdriver.Chrome(options=options, service=service)
    try:
        yield driver
    finally:
        driver.quit()


def wait_for(predicate, seconds=30, step=0.05):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return None


def show_at(driver, width, height):
    """The page's viewport at that size in CSS pixels, as on a device."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})


def touch(driver, kind, points):
    """The fingers on the glass after this event: (x, y), or (x, y, id) when
    several are down at once."""
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
        {"x": p[0], "y": p[1], "id": p[2] if len(p) > 2 else 0} for p in points]})


def finger_tap(driver, at):
    touch(driver, "touchStart", [at])
    touch(driver, "touchEnd", [])


def second_finger_tap(driver, resting, at):
    """A finger rests on the screen while another taps; then the first lifts."""
    touch(driver, "touchStart", [resting + (1,)])
    touch(driver, "touchStart", [resting + (1,), tuple(at) + (2,)])
    touch(driver, "touchEnd", [resting + (1,)])
    touch(driver, "touchEnd", [])


def finger_drag(driver, start, end, steps=8):
    touch(driver, "touchStart", [start])
    for i in range(1, steps + 1):
        touch(driver, "touchMove", [(start[0] + (end[0] - start[0]) * i / steps,
                                     start[1] + (end[1] - start[1]) * i / steps)])
        time.sleep(0.02)
    touch(driver, "touchEnd", [])


def lines(driver):
    return driver.execute_script("return page.lines")


def locate(driver, name_or_text, seconds=10):
    return wait_for(lambda: driver.execute_script("return page.game ? page.locate(arguments[0]) : null",
                                                  name_or_text), seconds)


def wait_for_line(driver, line, seconds=15):
    return wait_for(lambda: line in lines(driver), seconds)


def open_fresh(driver, address, query=""):
    """The page as on a first visit: the save is cleared from another file of
    the site, so no running game writes into it meanwhile."""
    driver.get(address + "manifest.webmanifest")
    driver.execute_script("localStorage.clear()")
    driver.get(address + "index.html" + query)
