// The controls of one value each: a row of the form with its label, its
// controls, a note and the server's message. A control reaches its value
// through a binding, so that it knows nothing of the tree:
//   read()        the value shown: the tree's, or the default it leaves
//   isLeftOut()   whether the tree leaves the value out
//   write(value, coarse)  an edit; undefined leaves the value out again
//   note()        what the module's editor said of it
//   range()       a slider's span, given the span around its first value
// A row shows the value's words ({label, help, unit}: see words.js), a
// number's unit after its controls. Each maker answers the row and a
// `refresh` that shows the value anew.
import { element } from "./dom.js";
import { formatNumber, parseNumber } from "./tree.js";
import { unitSymbol } from "./words.js";

// Controls made, to give each an id of its own.
let controlsMade = 0;

// A line of the form: the value's label, its controls, a note of
// what the module did and the server's message for the value at `path`.
// Its help is the tooltip of the label and the controls, and opens under
// them from a "?" beside the label.
export function rowAt(path, { label, help = "" }, ...controls) {
  const present = controls.filter(Boolean);
  for (const control of present) {
    control.setAttribute("aria-label", `${label} (${path})`);
    if (help) control.title = help;
  }
  const name = element("label", { text: label });
  // The label names the first control: clicking it focuses that control.
  if (present.length > 0) {
    present[0].id = `control-${++controlsMade}`;
    name.htmlFor = present[0].id;
  }
  const row = element("div", { class: "row", "data-path": path }, element("span", { class: "name" }, name),
    ...present, element("span", { class: "note" }), element("span", { class: "error" }));
  if (help) addHelp(row, name, help);
  return row;
}

// The help of a row: its label's tooltip, and a "?" that opens it under the row.
function addHelp(row, name, help) {
  name.title = help;
  const text = element("p", { class: "help-text", text: help });
  text.hidden = true;
  const open = element("button", { type: "button", class: "help", text: "?", "aria-expanded": "false" });
  open.setAttribute("aria-label", `What ${name.textContent} is`);
  open.addEventListener("click", () => {
    text.hidden = !text.hidden;
    open.setAttribute("aria-expanded", String(!text.hidden));
  });
  name.after(open);
  row.append(text);
}

// Shows a number's unit after its controls.
function addUnit(row, unit) {
  if (unit) row.querySelector(":scope > .note").before(element("span", { class: "unit", text: unitSymbol(unit) }));
  return row;
}

// Gives a row of a value the user sets a button that leaves the value out
// again, and has its refresh show whether the tree sets it.
function settable(binding, row, refresh) {
  const reset = element("button", { type: "button", class: "reset", text: "×", title: "Use the default again" });
  reset.setAttribute("aria-label", `Use the default of ${row.dataset.path} again`);
  row.querySelector(":scope > .note").before(reset);
  reset.addEventListener("click", () => binding.write(undefined, false));
  // The styles hide the button of a value left out, keeping its place.
  return {
    row,
    refresh: () => {
      refresh();
      row.classList.toggle("unset", binding.isLeftOut());
    },
  };
}

// Sets a control's property only when it changes: setting a slider's value
// while it is dragged, even to the same value, keeps it from reporting the
// change when it is let go.
function setIfChanged(control, property, value) {
  if (control[property] !== String(value)) control[property] = value;
}

// A span for a slider the description gives none, around the value the
// control starts with; it stays while the slider moves.
function spanAround(value) {
  if (typeof value !== "number" || value === 0) return [-1, 1];
  const around = Math.abs(value) * 2;
  return value > 0 ? [0, around] : [-around, 0];
}

function showNote(row, binding) {
  row.querySelector(":scope > .note").textContent = binding.note();
}

// A slider with a field beside it; whole numbers step by one.
export function numberControl(binding, path, words, whole) {
  const slider = element("input", { type: "range" });
  // Any text goes: a bad value reaches the server, which says what is wrong.
  const text = element("input", { type: "text", class: "number", inputmode: "decimal", size: "9" });
  const row = addUnit(rowAt(path, words, slider, text), words.unit);
  const around = spanAround(binding.read());
  // A real's slider snaps to nothing, so that a value typed or computed stays as it is.
  slider.step = whole ? 1 : "any";
  const refresh = () => {
    const value = binding.read();
    const [low, high] = binding.range(around);
    setIfChanged(slider, "min", low);
    setIfChanged(slider, "max", high);
    // Text that is no number leaves the slider where it stands.
    if (typeof value === "number" && Number(slider.value) !== value) slider.value = value;
    if (document.activeElement !== text) text.value = formatNumber(value);
    text.placeholder = "default";
    showNote(row, binding);
  };
  const fromSlider = (coarse) => {
    const value = Number(slider.value);
    text.value = formatNumber(value);
    binding.write(value, coarse);
  };
  slider.addEventListener("input", () => fromSlider(true));
  slider.addEventListener("change", () => fromSlider(false));
  const fromText = (coarse) => {
    const value = parseNumber(text.value);
    if (typeof value === "number") slider.value = value;
    binding.write(value, coarse);
  };
  text.addEventListener("input", () => fromText(true));
  text.addEventListener("change", () => fromText(false));
  return settable(binding, row, refresh);
}

export function checkboxControl(binding, path, words) {
  const box = element("input", { type: "checkbox" });
  const refresh = () => {
    const value = binding.read();
    box.checked = value === true;
    // No default known (a class the server does not list): neither ticked nor clear.
    box.indeterminate = typeof value !== "boolean";
  };
  box.addEventListener("change", () => binding.write(box.checked, false));
  return settable(binding, rowAt(path, words, box), refresh);
}

// A menu of the codes the class acts on.
export function codeControl(binding, path, words, codes) {
  const menu = element("select");
  let listed = null; // the options' values, made again only when they change
  const refresh = () => {
    const value = binding.read();
    const options = typeof value === "string" ? [] : [["", "(default)"]];
    for (const { code, meaning } of codes) options.push([code, `${code}: ${meaning}`]);
    // A code the file gives that the class does not act on stays shown.
    if (typeof value === "string" && !codes.some(({ code }) => code === value))
      options.push([value, `${value}: not a code the class acts on`]);
    const values = options.map(([code]) => code).join("\n");
    if (values !== listed) {
      menu.replaceChildren(...options.map(([code, text]) => element("option", { value: code, text })));
      listed = values;
    }
    menu.value = typeof value === "string" ? value : "";
  };
  menu.addEventListener("change", () => binding.write(menu.value || undefined, false));
  return settable(binding, rowAt(path, words, menu), refresh);
}

function hexOf(colour) {
  const channel = (value) => {
    const byte = Math.round(Math.min(Math.max(Number(value) || 0, 0), 1) * 255);
    return byte.toString(16).padStart(2, "0");
  };
  return "#" + [0, 1, 2].map((index) => channel(colour?.[index])).join("");
}

function channelsOf(hex) {
  return [1, 3, 5].map((start) => parseInt(hex.slice(start, start + 2), 16) / 255);
}

// A colour picker, with the alpha as a number beside it for an RGBA colour.
// `read` and `write` reach the colour wherever it lies (a field or a pattern).
export function colourPicker(read, write, withAlpha) {
  const picker = element("input", { type: "color" });
  const alpha = withAlpha ? element("input", { type: "text", class: "number alpha", inputmode: "decimal", size: "5" }) : null;
  const refresh = () => {
    const colour = read();
    setIfChanged(picker, "value", hexOf(colour));
    picker.classList.toggle("unset", !Array.isArray(colour));
    if (alpha && document.activeElement !== alpha) alpha.value = formatNumber(colour?.[3]);
    if (alpha) alpha.placeholder = "alpha";
  };
  const fromPicker = (coarse) => {
    const old = Array.isArray(read()) ? read() : [];
    const channels = channelsOf(picker.value);
    write(withAlpha ? [...channels, old[3] ?? 1] : channels, coarse);
  };
  picker.addEventListener("input", () => fromPicker(true));
  picker.addEventListener("change", () => fromPicker(false));
  alpha?.addEventListener("change", () => {
    const old = Array.isArray(read()) ? [...read()] : [null, null, null];
    while (old.length < 3) old.push(null);
    old[3] = parseNumber(alpha.value) ?? null;
    write(old, false);
  });
  return { controls: [picker, alpha], refresh };
}

export function colourControl(binding, path, words, withAlpha) {
  const { controls, refresh } = colourPicker(binding.read, binding.write, withAlpha);
  return settable(binding, rowAt(path, words, ...controls), refresh);
}

// A field per component; the vector is set whole, the components the user
// leaves coming from the one shown.
export function vectorControl(binding, path, words, count) {
  const inputs = [];
  for (let index = 0; index < count; ++index) {
    const input = element("input", { type: "text", class: "number", inputmode: "decimal", size: "7" });
    input.addEventListener("change", () => {
      const shown = binding.read();
      const vector = Array.isArray(shown) ? [...shown] : [];
      vector[index] = parseNumber(input.value);
      binding.write(Array.from(vector, (member) => member ?? null), false);
    });
    inputs.push(input);
  }
  const refresh = () => {
    const value = binding.read();
    inputs.forEach((input, index) => {
      input.value = formatNumber(Array.isArray(value) ? value[index] ?? undefined : undefined);
      input.placeholder = "default";
    });
  };
  return settable(binding, addUnit(rowAt(path, words, ...inputs), words.unit), refresh);
}

export function textControl(binding, path, words) {
  const input = element("input", { type: "text", size: "16" });
  const refresh = () => {
    const value = binding.read();
    input.value = value === undefined ? "" : String(value);
    input.placeholder = "default";
  };
  input.addEventListener("change", () => binding.write(input.value, false));
  return settable(binding, rowAt(path, words, input), refresh);
}

// A value the class computes: shown, taking no input. A colour shows as a
// chip of that colour too, beside its numbers.
export function derivedControl(binding, path, words, isColour) {
  const output = element("output", { class: "derived" });
  const chip = isColour ? element("span", { class: "chip", title: "The colour these numbers give" }) : null;
  const refresh = () => {
    const value = binding.read();
    const numbers = Array.isArray(value) ? value.map((member) => formatNumber(member)).join(", ") : formatNumber(value);
    output.textContent = value === undefined ? "computed" : numbers;
    if (!chip) return;
    chip.hidden = !Array.isArray(value);
    chip.style.background = hexOf(value);
  };
  return { row: addUnit(rowAt(path, words, output, chip), words.unit), refresh };
}

// A popup of an editor part: choosing a row sends it to the module through
// `choose(row)`; it shows the row the value names. `rows` are
// {row, text} in the order shown; `blank` names a value no row holds.
export function popupControl(binding, path, words, rows, choose, blank = "(as computed)") {
  const menu = element("select", { class: "preset" });
  const options = [element("option", { value: "", text: blank })];
  for (const { row, text } of rows) options.push(element("option", { value: String(row), text }));
  menu.replaceChildren(...options);
  const line = rowAt(path, words, menu);
  const refresh = () => {
    const value = binding.read();
    menu.value = rows.some(({ row }) => row === value) ? String(value) : "";
    showNote(line, binding);
  };
  menu.addEventListener("change", () => {
    if (menu.value !== "") choose(Number(menu.value));
  });
  return { row: line, refresh };
}
