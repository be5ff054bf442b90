"""The preview page in a browser, against a running preview server.

tools/page-test.sh builds and starts the server and the renderer and runs
this with PREVIEW_URL (the server's address) and RENDERER (the
fennowick_render program); PAGE_SCREENSHOT, when set, is where a picture of
the page goes.
"""

import base64
import json
import os
import struct
import subprocess
import tempfile
import unittest
import urllib.parse
import urllib.request
import zlib

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

URL = os.environ.get("PREVIEW_URL", "http://127.0.0.1:8640/")
RENDERER = os.environ.get("RENDERER", "build/release/host/commands/fennowick_render")
SCREENSHOT = os.environ.get("PAGE_SCREENSHOT", "")
# Long enough for a slow renderer under a sanitizer; the page settles in well under a second.
WAIT_SECONDS = 60

# Rows of the material presets the module fills in (index, extinction,
# permeability, dispersion), as its table has them.
PRESET_ROW_2 = (1.51673, 1e-05, 1.0, 0.0089)

# A tree nesting the module's shaders, as docs/tree-format.md shows it.
NESTED_TREE = {
    "shader": {
        "class": "Super_mixer",
        "parameters": {
            "fShaders": [
                {"pattern": "ramp", "colours": [[0, 0, 0, 1], [1, 1, 1, 1]]},
                None,
                {"class": "Spoke", "set": "twelve"},
                {"class": "Weave", "set": "rounded", "parameters": {"fTilesU": 4, "fTilesV": 4}},
            ],
            "fMixing": {"fRangeLayout": "AUDI", "fBlend": True, "fBlendWidth": 40},
        },
    },
    "kinds": ["colour"],
    "size": 256,
}


def paeth(left, up, upper_left):
    estimate = left + up - upper_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - upper_left))
    return (left, up, upper_left)[distances.index(min(distances))]


def shows_something(picture):
    """Whether a decoded picture shows its shader: a pixel neither the backdrop
    (the top-left corner's colour) nor black."""
    _, _, channels, pixels = picture
    backdrop = pixels[:3]
    return any(pixels[index:index + 3] not in (backdrop, b"\0\0\0") for index in range(0, len(pixels), channels))


def decode_png(data):
    """(width, height, channels, pixel bytes) of an 8-bit RGB or RGBA PNG without interlacing."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, compressed, header = 8, b"", None
    while position < len(data):
        (length,) = struct.unpack(">I", data[position:position + 4])
        kind = data[position + 4:position + 8]
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError(f"a PNG of depth {depth}, colour type {colour_type}, interlace {interlace}")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(compressed)
    stride = width * channels
    pixels = bytearray(stride * height)
    previous = bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        method, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for index in range(stride):
            left = line[index - channels] if index >= channels else 0
            up = previous[index]
            upper_left = previous[index - channels] if index >= channels else 0
            predicted = (0, left, up, (left + up) // 2, paeth(left, up, upper_left))[method]
            line[index] = (line[index] + predicted) & 0xFF
        pixels[row * stride:(row + 1) * stride] = line
        previous = line
    return width, height, channels, bytes(pixels)


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        options = webdriver.ChromeOptions()
        for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update", "--disable-sync",
                         "--window-size=1400,1000"):
            options.add_argument(argument)
        cls.profile = tempfile.TemporaryDirectory()
        options.add_argument("--user-data-dir=" + cls.profile.name)
        options.binary_location = "/usr/bin/chromium"
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.files = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.profile.cleanup()
        cls.files.cleanup()

    # --- driving the page ---------------------------------------------------

    def settle(self):
        """Waits until no request of the page is in flight and its pictures have loaded."""
        def settled(driver):
            return driver.execute_script(
                "return document.body.dataset.pending === '0' && "
                "[...document.images].every((image) => !image.src || image.complete)")
        try:
            WebDriverWait(self.driver, WAIT_SECONDS, poll_frequency=0.05).until(settled)
        except TimeoutException:
            self.fail("the page did not settle: " + self.messages())

    def open_page(self):
        self.driver.get(URL)
        self.settle()

    def open_set(self, class_name, set_name):
        self.driver.find_element(By.CSS_SELECTOR, f'button[data-class="{class_name}"][data-set="{set_name}"]').click()
        self.settle()

    def open_tree(self, tree, name="tree.json"):
        path = os.path.join(self.files.name, name)
        with open(path, "w", encoding="utf-8") as file:
            json.dump(tree, file)
        self.driver.find_element(By.ID, "open-tree").send_keys(path)
        self.settle()

    def row(self, path):
        return self.driver.find_element(By.CSS_SELECTOR, f'.row[data-path="{path}"]')

    def number_field(self, path):
        return self.row(path).find_element(By.CSS_SELECTOR, ":scope > input.number")

    def type_into(self, field, text):
        """Types over the field's text, as a person does: each key an input, then a change."""
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text)
        self.driver.execute_script("arguments[0].dispatchEvent(new Event('change'))", field)
        self.settle()

    def set_size(self, size):
        self.type_into(self.driver.find_element(By.ID, "size"), str(size))

    def shown_tree(self):
        return json.loads(self.driver.find_element(By.ID, "tree-json").get_attribute("textContent"))

    def messages(self):
        return self.driver.find_element(By.ID, "messages").text

    def described(self, class_name):
        """A class as GET /classes describes it."""
        if not hasattr(PageTest, "catalogue"):
            with urllib.request.urlopen(urllib.parse.urljoin(URL, "classes")) as answer:
                PageTest.catalogue = json.load(answer)
        return next(entry for entry in PageTest.catalogue["classes"] if entry["name"] == class_name)

    def set_menu(self, node_path):
        return Select(self.driver.find_element(By.CSS_SELECTOR, f'fieldset[data-node="{node_path}"] select.set'))

    def press(self, *keys):
        """Keys pressed together on the page, outside any text field."""
        self.driver.find_element(By.TAG_NAME, "h1").click()
        chord = ActionChains(self.driver)
        for key in keys[:-1]:
            chord.key_down(key)
        chord.send_keys(keys[-1])
        for key in reversed(keys[:-1]):
            chord.key_up(key)
        chord.perform()
        self.settle()

    def picture(self, image):
        """The decoded pixels of a picture the page shows, from its own bytes."""
        encoded = self.driver.execute_async_script(
            """const [image, done] = arguments;
               fetch(image.src).then((answer) => answer.arrayBuffer()).then((buffer) => {
                 let text = "";
                 for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
                 done(btoa(text));
               });""", image)
        return decode_png(base64.b64decode(encoded))

    def main_picture(self):
        return self.picture(self.driver.find_element(By.ID, "main-image"))

    def swatch_picture(self, node_path):
        return self.picture(self.driver.find_element(By.CSS_SELECTOR, f'fieldset[data-node="{node_path}"] > .node-body > .swatch-figure > img.swatch'))

    def assertSamePicture(self, first, second, what):
        """Fails naming how two decoded pictures differ: unittest's own diff
        of two pictures' bytes would take longer than the test."""
        if first == second:
            return
        differing = sum(a != b for a, b in zip(first[3], second[3]))
        self.fail(f"{what}: {first[0]} x {first[1]} x {first[2]} against {second[0]} x {second[1]} x {second[2]}, "
                  f"{differing} bytes differ")

    def check_index_follows_offset(self, slider_path, base=PRESET_ROW_2[0]):
        """The module's text part and the index show the base (the preset's index) plus the slider's offset."""
        offset = float(self.number_field(slider_path).get_attribute("value"))
        self.assertNotEqual(offset, 0)
        note = self.row(slider_path).find_element(By.CLASS_NAME, "note").text
        self.assertRegex(note, r"^N2Re -?[0-9.]+$")
        self.assertAlmostEqual(float(note.split()[1]), base + offset, places=4)
        self.assertAlmostEqual(float(self.number_field("/shader/parameters/fIndex2").get_attribute("value")),
                               base + offset, places=4)

    # --- the checks -----------------------------------------------------------

    def test_fresnel_preset_and_slider_write_back(self):
        self.open_page()
        self.open_set("Fresnel", "default")
        # The block's medium 2 starts as the glass of row 2, which the popup
        # shows: another material first, so that choosing the glass is a choice.
        preset = Select(self.row("/shader/parameters/fPreset2").find_element(By.TAG_NAME, "select"))
        self.assertEqual(preset.first_selected_option.get_attribute("value"), "2")
        preset.select_by_value("0")
        self.settle()
        before = self.main_picture()

        # Chosen by the name its menu shows: the server's words for the row, else its number.
        row_2 = next(row for row in next(field for field in self.described("Fresnel")["fields"]
                                         if field.get("part") == "PRS2")["rows"] if row["row"] == 2)
        preset.select_by_visible_text(row_2.get("label", "row 2"))
        self.settle()
        for name, expected in zip(("fIndex2", "fExtinction2", "fPermeability2", "fDispersion"), PRESET_ROW_2):
            with self.subTest(field=name):
                self.assertAlmostEqual(float(self.number_field(f"/shader/parameters/{name}").get_attribute("value")),
                                       expected, places=5)
        self.assertAlmostEqual(self.shown_tree()["shader"]["parameters"]["fIndex2"], PRESET_ROW_2[0], places=5)
        # Derived fields show what the module computed, and take no input.
        white = self.row("/shader/parameters/fWhiteX")
        self.assertEqual(white.find_elements(By.TAG_NAME, "input"), [])
        self.assertTrue(0 < float(white.find_element(By.TAG_NAME, "output").text) < 1)
        self.assertNotIn("fWhiteX", self.shown_tree()["shader"]["parameters"])
        # A derived colour shows as a chip of that colour beside its numbers.
        colour = self.row("/shader/parameters/fSpectralColor")
        numbers = [float(number) for number in colour.find_element(By.TAG_NAME, "output").text.split(", ")]
        self.assertEqual(len(numbers), 4)
        channels = [round(min(max(number, 0), 1) * 255) for number in numbers[:3]]
        self.assertEqual(colour.find_element(By.CLASS_NAME, "chip").value_of_css_property("background-color"),
                         "rgba({}, {}, {}, 1)".format(*channels))
        with_preset = self.main_picture()
        self.assertNotEqual(before[3], with_preset[3], "choosing a material changes nothing")

        # Dragging the index's slider: a coarse picture follows, then the full
        # one on release, and the module shows base + offset in its text part.
        slider_path = "/shader/parameters/fIndex2Offset"
        slider = self.row(slider_path).find_element(By.CSS_SELECTOR, "input[type=range]")
        main_image = self.driver.find_element(By.ID, "main-image")
        ActionChains(self.driver).click_and_hold(slider).move_by_offset(40, 0).perform()
        self.settle()
        self.assertEqual(main_image.get_attribute("data-size"), "64")
        self.assertIn("coarse", main_image.get_attribute("class"))
        ActionChains(self.driver).release().perform()
        self.settle()
        self.assertEqual(main_image.get_attribute("data-size"), "256")
        self.assertNotIn("coarse", main_image.get_attribute("class"))
        self.check_index_follows_offset(slider_path)
        dragged = self.main_picture()
        # Moved again, the offset counts from the preset's index, not from
        # the index the first move left.
        ActionChains(self.driver).click_and_hold(slider).move_by_offset(-25, 0).release().perform()
        self.settle()
        self.check_index_follows_offset(slider_path)
        self.assertNotEqual(with_preset[3], dragged[3], "dragging the index changes nothing")

    def test_typed_index_is_the_sliders_new_base(self):
        # The server keeps the base the index's slider counts from, as the
        # host's live instance does: a typed index replaces it.
        self.open_page()
        self.open_set("Fresnel", "default")
        Select(self.row("/shader/parameters/fPreset2").find_element(By.TAG_NAME, "select")).select_by_value("2")
        self.settle()
        slider_path = "/shader/parameters/fIndex2Offset"
        slider = self.row(slider_path).find_element(By.CSS_SELECTOR, "input[type=range]")
        ActionChains(self.driver).click_and_hold(slider).move_by_offset(30, 0).release().perform()
        self.settle()
        self.check_index_follows_offset(slider_path)
        self.type_into(self.number_field("/shader/parameters/fIndex2"), "2")
        self.assertEqual(self.shown_tree()["shader"]["parameters"]["fIndex2"], 2)
        ActionChains(self.driver).click_and_hold(slider).move_by_offset(-20, 0).release().perform()
        self.settle()
        self.check_index_follows_offset(slider_path, base=2)

    def test_opened_tree_file_fills_the_form(self):
        self.open_page()
        self.open_tree(NESTED_TREE, "nested.json")
        self.assertEqual(self.messages(), "")
        weave = "/shader/parameters/fShaders/3"
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, f'fieldset[data-node="{weave}"]')
                         .get_attribute("data-class"), "Weave")
        # The file's own value, and one its set gives.
        self.assertEqual(self.number_field(f"{weave}/parameters/fTilesU").get_attribute("value"), "4")
        with open("host/tree/sheet/Weave-2-rounded.json", encoding="utf-8") as file:
            rounded = json.load(file)["shader"]["parameters"]
        shown = self.shown_tree()["shader"]["parameters"]["fShaders"][3]["parameters"]
        for name, value in rounded.items():
            if name not in ("fTilesU", "fTilesV"):
                self.assertEqual(shown[name], value, name)
        self.assertEqual(self.number_field("/shader/parameters/fMixing/fBlendWidth").get_attribute("value"), "40")
        self.assertTrue(self.row("/shader/parameters/fMixing/fBlend")
                        .find_element(By.CSS_SELECTOR, "input[type=checkbox]").is_selected())
        if SCREENSHOT:
            self.save_screenshot()

    def test_opened_tree_shows_its_first_kind(self):
        # The page shows Weave in colour first; a tree file's kinds, or its
        # root set's where it gives none, choose the kind the page shows.
        cases = [("the file's kinds", {"shader": {"class": "Lit", "set": "colour"}, "kinds": ["value", "colour"]}),
                 ("the set's kinds", {"shader": {"class": "Lit", "set": "light"}})]
        for name, tree in cases:
            with self.subTest(name):
                self.open_page()
                self.assertEqual(Select(self.driver.find_element(By.ID, "kind")).first_selected_option
                                 .get_attribute("value"), "colour")
                self.open_tree(tree, "kinds.json")
                self.assertEqual(Select(self.driver.find_element(By.ID, "kind")).first_selected_option
                                 .get_attribute("value"), "value")
                self.assertEqual(self.shown_tree()["kinds"], ["value"])
                self.assertEqual(self.driver.find_element(By.ID, "main-image").get_attribute("data-kind"), "value")

    def test_null_element_of_an_opened_tree_leaves_the_sets(self):
        ramp = {"pattern": "ramp", "colours": [[1, 0, 0, 1], [0, 0, 1, 1]]}
        self.open_page()
        self.open_tree({"shader": {"class": "Super_mixer", "set": "ranges",
                                   "parameters": {"fShaders": [None, None, ramp]}}}, "nulls.json")
        self.assertEqual(self.messages(), "")
        with open("host/tree/sheet/Super_mixer-1-ranges.json", encoding="utf-8") as file:
            expected = json.load(file)["shader"]["parameters"]["fShaders"]
        expected[2] = ramp
        self.assertEqual(self.shown_tree()["shader"]["parameters"]["fShaders"], expected)
        menu = Select(self.row("/shader/parameters/fShaders/0").find_element(By.CSS_SELECTOR, "select.child"))
        self.assertEqual(menu.first_selected_option.get_attribute("value"), "pattern:ramp")

    def test_child_swatch_shows_the_kind_its_parent_reads(self):
        # Gray reads its child as a value, a colour or shading: colour where
        # the child gives it, else the first of those it gives.
        child = "/shader/parameters/fShader"
        cases = [("Lit", "colour"), ("Drip", "value"), ("Super_mixer_top", "shading")]
        self.open_page()
        self.open_set("Gray", "saturate")
        for class_name, kind in cases:
            with self.subTest(class_name):
                Select(self.row(child).find_element(By.CSS_SELECTOR, "select.child")).select_by_value(
                    "class:" + class_name)
                self.settle()
                swatch = self.driver.find_element(
                    By.CSS_SELECTOR, f'fieldset[data-node="{child}"] > .node-body > .swatch-figure')
                self.assertEqual(swatch.find_element(By.TAG_NAME, "img").get_attribute("data-kind"), kind)
                self.assertEqual(swatch.find_element(By.TAG_NAME, "figcaption").text, "gives " + kind)

    def test_search_keeps_classes_by_name_and_field_label(self):
        self.open_page()
        search = self.driver.find_element(By.CSS_SELECTOR, "#classes input[type=search]")

        def listed():
            return {item.get_attribute("data-class")
                    for item in self.driver.find_elements(By.CSS_SELECTOR, "#classes li") if item.is_displayed()}

        search.send_keys("fres")
        self.assertIn("Fresnel", listed())
        self.assertNotIn("Weave", listed())
        # A field's label, as the form shows it, finds its class, and shows beside it.
        softness = next(field for field in self.described("Spoke")["fields"] if field["name"] == "fSoftness")
        label = softness.get("label") or softness["name"]
        search.send_keys(Keys.CONTROL, "a")
        search.send_keys(label.upper())
        self.assertIn("Spoke", listed())
        self.assertIn(label, self.driver.find_element(By.CSS_SELECTOR, '#classes li[data-class="Spoke"] .matched').text)
        search.send_keys(Keys.CONTROL, "a")
        search.send_keys("no such word")
        self.assertEqual(listed(), set())
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, "#classes .no-match").is_displayed())
        search.send_keys(Keys.CONTROL, "a", Keys.BACKSPACE)
        self.assertEqual(len(listed()), len(PageTest.catalogue["classes"]))

    def test_fields_show_their_words(self):
        # Each field's label, help and unit as /classes gives them; its name,
        # no help and no unit where it gives none.
        self.open_page()
        self.open_set("Spoke", "twelve")
        for field in self.described("Spoke")["fields"]:
            with self.subTest(field=field["name"]):
                row = self.row(f"/shader/parameters/{field['name']}")
                label = row.find_element(By.CSS_SELECTOR, ":scope > .name > label")
                self.assertEqual(label.text, field.get("label") or field["name"])
                self.assertEqual(label.get_attribute("title") or "", field.get("help", ""))
                self.assertEqual(len(row.find_elements(By.CSS_SELECTOR, ":scope > .name > button.help")),
                                 1 if field.get("help") else 0)
                self.assertEqual(len(row.find_elements(By.CSS_SELECTOR, ":scope > .unit")), 1 if field.get("unit") else 0)
        # A help of the page's own, on a pattern's cells: the control's
        # tooltip, and under the field once its "?" is pressed.
        self.open_set("Gray", "saturate")
        row = self.row("/shader/parameters/fShader/cells")
        text = row.find_element(By.CLASS_NAME, "help-text")
        self.assertFalse(text.is_displayed())
        row.find_element(By.CSS_SELECTOR, "button.help").click()
        self.assertTrue(text.is_displayed())
        self.assertIn("checker", text.text)
        self.assertEqual(row.find_element(By.TAG_NAME, "input").get_attribute("title"), text.text)

    def test_undo_and_redo(self):
        self.open_page()
        undo, redo = (self.driver.find_element(By.ID, name) for name in ("undo", "redo"))
        self.assertFalse(undo.is_enabled(), "a step to undo before any edit")
        self.open_set("Spoke", "twelve")
        before = self.shown_tree()
        self.type_into(self.number_field("/shader/parameters/fSoftness"), "0.6")
        after = self.shown_tree()
        self.assertEqual(after["shader"]["parameters"]["fSoftness"], 0.6)
        cases = [("Ctrl+Z", (Keys.CONTROL, "z"), before), ("Ctrl+Y", (Keys.CONTROL, "y"), after),
                 ("Ctrl+Z again", (Keys.CONTROL, "z"), before), ("Ctrl+Shift+Z", (Keys.CONTROL, Keys.SHIFT, "z"), after)]
        for name, keys, expected in cases:
            with self.subTest(name):
                self.press(*keys)
                self.assertEqual(self.shown_tree(), expected)
        self.assertEqual(self.number_field("/shader/parameters/fSoftness").get_attribute("value"), "0.6")
        self.assertFalse(redo.is_enabled())
        # A tree opened from a file is one step, taken back and forward whole.
        self.open_tree(NESTED_TREE, "nested.json")
        nested = self.shown_tree()
        undo.click()
        self.settle()
        self.assertEqual(self.shown_tree(), after)
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, 'fieldset[data-node="/shader"]')
                         .get_attribute("data-class"), "Spoke")
        redo.click()
        self.settle()
        self.assertEqual(self.shown_tree(), nested)
        self.assertEqual(self.number_field("/shader/parameters/fShaders/3/parameters/fTilesU").get_attribute("value"), "4")

    def test_a_node_shows_the_set_it_starts_from(self):
        self.open_page()
        # A class picked by its name: its first set, shown as applied.
        self.driver.find_element(By.CSS_SELECTOR, 'button.class-name[data-class="Spoke"]').click()
        self.settle()
        self.assertEqual(self.set_menu("/shader").first_selected_option.get_attribute("value"), "default")
        self.assertEqual(self.shown_tree()["shader"]["class"], "Spoke")
        # A child made in the page starts from the first set that shows
        # something in the page's scene: Curvature's first, made for the
        # torus, shades the ball black, so it starts from its "ball".
        self.open_set("Gray", "saturate")
        child = "/shader/parameters/fShader"
        Select(self.row(child).find_element(By.CSS_SELECTOR, "select.child")).select_by_value("class:Curvature")
        self.settle()
        self.assertEqual(self.set_menu(child).first_selected_option.get_attribute("value"), "ball")
        self.assertTrue(shows_something(self.swatch_picture(child)), "the new node's swatch shows nothing")
        # A set chosen shows in the menu; once edited, the menu says so and
        # offers the set again.
        self.set_menu(child).select_by_value("torus")
        self.settle()
        self.assertEqual(self.set_menu(child).first_selected_option.get_attribute("value"), "torus")
        self.type_into(self.number_field(f"{child}/parameters/fColoring/fKeys/0/fKeyAngle"), "5")
        self.assertEqual(self.set_menu(child).first_selected_option.text, "torus, edited")

    def save_screenshot(self):
        """The page at 1400 x 1000 pixels, the mixer's children, each with its own swatch, in view."""
        metrics = {"width": 1400, "height": 1000, "deviceScaleFactor": 1, "mobile": False}
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
        try:
            self.driver.execute_script("arguments[0].scrollIntoView()", self.row("/shader/parameters/fShaders/0"))
            self.settle()
            self.driver.save_screenshot(SCREENSHOT)
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_refused_values_stay_in_their_fields(self):
        # The tree panel shows the last tree the server accepted; a value it
        # refuses stays only in its field, marked, with the server's message.
        self.open_page()
        self.open_set("Gray", "saturate")
        accepted = self.shown_tree()
        self.assertEqual(accepted["shader"]["parameters"]["fSaturation"], 60)
        cases = [("abc", "not a string"), ("1e39", "more than a real32 holds")]
        path = "/shader/parameters/fSaturation"
        for text, message in cases:
            with self.subTest(text=text):
                self.type_into(self.number_field(path), text)
                self.assertIn(message, self.row(path).find_element(By.CLASS_NAME, "error").text)
                self.assertIn("refused", self.row(path).get_attribute("class"))
                self.assertEqual(self.number_field(path).get_attribute("value"), text)
                self.assertEqual(self.shown_tree(), accepted)
        # Another edit renders and is accepted without it; the refused value stays.
        self.type_into(self.number_field("/shader/parameters/fRedGain"), "20")
        accepted["shader"]["parameters"]["fRedGain"] = 20
        self.assertEqual(self.shown_tree(), accepted)
        self.assertEqual(float(self.number_field(path).get_attribute("value")), 1e39)
        self.assertIn("more than a real32 holds", self.row(path).find_element(By.CLASS_NAME, "error").text)
        self.type_into(self.number_field(path), "30")
        self.assertEqual(self.row(path).find_element(By.CLASS_NAME, "error").text, "")
        self.assertNotIn("refused", self.row(path).get_attribute("class"))
        self.assertEqual(self.shown_tree()["shader"]["parameters"]["fSaturation"], 30)
        self.assertEqual(self.messages(), "")
        # The size, above the form: the general message area says it.
        self.set_size(5)
        self.assertIn("8 to 2048", self.messages())
        self.assertIn("refused", self.driver.find_element(By.ID, "size").get_attribute("class"))
        self.assertEqual(self.shown_tree()["size"], 256)
        # A file that is not JSON: the server's message names its place.
        path = os.path.join(self.files.name, "broken.json")
        with open(path, "w", encoding="utf-8") as file:
            file.write('{"shader":\n  {"class": "Gray",}}')
        self.driver.find_element(By.ID, "open-tree").send_keys(path)
        self.settle()
        self.assertRegex(self.messages(), r"broken.json: 2:\d+: syntax error")

    def test_left_out_field_shows_its_default_until_set(self):
        self.open_page()
        self.open_set("Spoke", "twelve")
        # The set leaves the softness to the block, which declares 0.2.
        path = "/shader/parameters/fSoftness"
        row = self.row(path)
        slider = row.find_element(By.CSS_SELECTOR, "input[type=range]")
        reset = row.find_element(By.CSS_SELECTOR, "button.reset")

        def check_default():
            self.assertEqual(self.number_field(path).get_attribute("value"), "0.2")
            self.assertAlmostEqual(float(slider.get_property("value")), 0.2, places=6)
            self.assertIn("unset", row.get_attribute("class"))
            self.assertFalse(reset.is_displayed())
            self.assertNotIn("fSoftness", self.shown_tree()["shader"]["parameters"])

        check_default()
        # A flag the set leaves out shows the block's false, not "neither".
        flag = self.row("/shader/parameters/fFillCenter").find_element(By.CSS_SELECTOR, "input[type=checkbox]")
        self.assertFalse(flag.is_selected())
        self.assertFalse(flag.get_property("indeterminate"))
        before = self.main_picture()

        self.type_into(self.number_field(path), "0.6")
        self.assertEqual(self.shown_tree()["shader"]["parameters"]["fSoftness"], 0.6)
        self.assertAlmostEqual(float(slider.get_property("value")), 0.6, places=6)
        self.assertNotIn("unset", row.get_attribute("class"))
        self.assertNotEqual(self.main_picture()[3], before[3], "the softness changes nothing")

        reset.click()
        self.settle()
        check_default()
        self.assertSamePicture(self.main_picture(), before, "the default again")

    def test_bad_value_in_a_nested_node(self):
        self.open_page()
        self.open_tree(NESTED_TREE, "nested.json")
        path = "/shader/parameters/fShaders/3/parameters/fTilesU"
        self.type_into(self.number_field(path), "2.5")
        self.assertIn("not a whole number", self.row(path).find_element(By.CLASS_NAME, "error").text)
        self.assertEqual(self.messages(), "")

    def downloaded_tree(self):
        """The tree as "Download tree" gives it, checked to be the tree the page shows."""
        download = self.driver.find_element(By.ID, "download")
        self.assertEqual(download.get_attribute("download"), "tree.json")
        prefix, _, encoded = download.get_attribute("href").partition(",")
        self.assertEqual(prefix, "data:application/json;charset=utf-8")
        downloaded = urllib.parse.unquote(encoded)
        self.assertEqual(downloaded, self.driver.find_element(By.ID, "tree-json").get_attribute("textContent"))
        return downloaded

    def rendered_picture(self, tree_text, size, class_name, kind):
        """The renderer's picture of a tree file, decoded."""
        tree_file = os.path.join(self.files.name, "tree.json")
        with open(tree_file, "w", encoding="utf-8") as file:
            file.write(tree_text)
        output = os.path.join(self.files.name, "rendered")
        subprocess.run([RENDERER, "--tree", tree_file, "--size", str(size), "--output", output],
                       check=True, capture_output=True)
        with open(os.path.join(output, f"{class_name}-tree-{kind}.png"), "rb") as file:
            return decode_png(file.read())

    def test_picture_is_the_renderers(self):
        # A nested tree from a file, and a set shown in a kind the page's menu chooses.
        cases = [("nested tree", NESTED_TREE, "Super_mixer", "colour", 96),
                 ("Lit as a value", ("Lit", "colour"), "Lit", "value", 64)]
        for name, source, class_name, kind, size in cases:
            with self.subTest(name):
                self.open_page()
                if isinstance(source, dict):
                    self.open_tree(source, "picture.json")
                else:
                    self.open_set(*source)
                Select(self.driver.find_element(By.ID, "kind")).select_by_value(kind)
                self.settle()
                self.set_size(size)
                rendered = self.rendered_picture(self.downloaded_tree(), size, class_name, kind)
                shown = self.main_picture()
                self.assertEqual(self.driver.find_element(By.ID, "main-image").get_attribute("data-kind"), kind)
                self.assertEqual(shown[:2], (size, size))
                self.assertEqual(shown[:3], rendered[:3])
                self.assertTrue(shown[3] == rendered[3], "the page's picture differs from the renderer's")

    def test_pinned_preview_shows_the_child(self):
        self.open_page()
        self.open_set("Gray", "saturate")
        # A Weave in the Gray's slot, in place of its checker, at the swatches' size.
        child = "/shader/parameters/fShader"
        Select(self.row(child).find_element(By.CSS_SELECTOR, "select.child")).select_by_value("class:Weave")
        self.settle()
        self.assertEqual(self.shown_tree()["shader"]["parameters"]["fShader"]["class"], "Weave")
        self.set_size(128)
        whole = self.main_picture()
        self.driver.find_element(By.CSS_SELECTOR, f'fieldset[data-node="{child}"] button.pin').click()
        self.settle()
        # Each picture keeps the text of the tree it shows: the pinned preview
        # shows the child's tree, as its swatch does, at the size asked.
        swatch = self.driver.find_element(
            By.CSS_SELECTOR, f'fieldset[data-node="{child}"] > .node-body > .swatch-figure > img.swatch')
        main_image = self.driver.find_element(By.ID, "main-image")
        try:
            WebDriverWait(self.driver, WAIT_SECONDS, poll_frequency=0.05).until(
                lambda _: main_image.get_attribute("data-tree") == swatch.get_attribute("data-tree")
                and main_image.get_attribute("data-size") == "128")
        except TimeoutException:
            self.fail("the pinned preview does not show the child's tree: " + self.messages())
        pinned = self.main_picture()
        self.assertSamePicture(pinned, self.swatch_picture(child), "the pinned child against its swatch")
        self.assertNotEqual(pinned[3], whole[3], "the child looks like the whole tree")
        self.assertSamePicture(whole, self.swatch_picture("/shader"), "the whole tree against the root's swatch")
        # The kind menu is the pinned node's own: the kinds Weave offers, the
        # one its swatch shows; another shows the child alone in it, the tree
        # keeping its kind.
        kind = Select(self.driver.find_element(By.ID, "kind"))
        self.assertEqual(kind.first_selected_option.get_attribute("value"), swatch.get_attribute("data-kind"))
        self.assertEqual([option.get_attribute("value") for option in kind.options if option.is_enabled()],
                         self.described("Weave")["kinds"])
        kind.select_by_value("vector")
        self.settle()
        self.assertEqual(main_image.get_attribute("data-kind"), "vector")
        self.assertEqual(self.shown_tree()["kinds"], ["shading"])


if __name__ == "__main__":
    unittest.main()
