"""Every sim script of tests/sim (but those that save to a file) gives the
same trace in the page as `trainride sim` gives natively, line by line.

    sim_traces.py TRAINRIDE"""
import glob
import os
import subprocess
import sys

import webtest


def native_trace(program, script):
    run = subprocess.run([program, "--assets", os.path.join(webtest.ROOT, "assets"), "sim", script],
                         capture_output=True, text=True, timeout=60)
    return run.returncode, run.stdout.splitlines()


def page_trace(driver, address, name):
    driver.get(address + "index.html?sim=sims/" + name)
    title = webtest.wait_for(lambda: driver.title if driver.title.startswith("sim ") else None)
    if title is None:
        return None, ["(the page did not finish the script)"]
    box = driver.find_element("id", "trace")
    status = int(box.get_attribute("data-status"))
    # textContent keeps the text exactly (innerText would fold blanks).
    return status, driver.execute_script("return arguments[0].textContent", box).splitlines()


def first_difference(native, page):
    for number, (a, b) in enumerate(zip(native, page), 1):
        if a != b:
            return "line %d:\n  native: %s\n  page:   %s" % (number, a, b)
    if len(native) != len(page):
        return "native has %d lines, the page %d" % (len(native), len(page))
    return None


def main():
    program = sys.argv[1]
    webtest.need_tools()
    webtest.build_site()
    sims = os.path.join(webtest.ROOT, "tests", "sim")
    scripts = [s for s in sorted(glob.glob(os.path.join(sims, "*.sim")))
               if "prefs file" not in open(s, encoding="utf-8").read()]
    failures = 0
    with webtest.site_with({"sims": sims}) as folder, webtest.served(folder) as address, \
            webtest.browser() as driver:
        for script in scripts:
            name = os.path.basename(script)
            native_status, native = native_trace(program, script)
            status, page = page_trace(driver, address, name)
            problem = first_difference(native, page)
            if problem is None and status != native_status:
                problem = "status %s in the page, %d natively" % (status, native_status)
            print("%-32s %s" % (name, "same (%d lines)" % len(native) if problem is None else "DIFFERS"))
            if problem:
                print(problem)
                failures += 1
    print("%d of %d scripts differ" % (failures, len(scripts)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
