// The form: a node's class laid out field by field, its children nested in
// their slots, each node with its own swatch and pin.
//
// The form has one way to follow the tree: updateForm(). It lays the form
// out again when the tree's nodes and patterns are no longer those it laid
// out, then has every control show its value.
import { checkboxControl, codeControl, colourControl, colourPicker, derivedControl, numberControl, popupControl,
  rowAt, textControl, vectorControl } from "./controls.js";
import { element } from "./dom.js";
import { isPopup, isSlider, popupRows, sendEvent } from "./events.js";
import { clearRefused, drawErrors, refusalAt, showGeneral } from "./messages.js";
import { kindShown, pinnedNode, renderMain, rerenderAll, rerenderFrom } from "./pictures.js";
import { fetchSetTree, tracked } from "./server.js";
import { newNodeOf, resolveNode } from "./sets.js";
import { describedClass, markSet, page, stateOf } from "./state.js";
import { childChoice, formatNumber, getAt, isNode, isPattern, kindsRead, parseNumber, pointerOf, sameValue, setAt,
  swatchKind, treeLayout } from "./tree.js";
import { editorRange, elementLabel, sliderSpan, wordsOf } from "./words.js";

// The nodes and patterns the form shows, and each control's refresh.
let laidOut = [];
let refreshers = [];

export function updateForm() {
  const layout = treeLayout(page.tree.shader);
  const same = layout.length === laidOut.length &&
    layout.every(({ value, pointer }, index) => value === laidOut[index].value && pointer === laidOut[index].pointer);
  if (!same) layOut(layout);
  for (const refresh of refreshers) refresh();
}

function layOut(layout) {
  laidOut = layout;
  refreshers = [];
  if (!layout.some(({ value }) => value === page.pinned)) page.pinned = null;
  const root = page.tree.shader;
  document.getElementById("tree-form").replaceChildren(...(isNode(root) ? [buildNode(root, "/shader", null, undefined)] : []));
  drawErrors();
}

// A control made: its refresh joins the form's, and its row goes in place.
function placed({ row, refresh }) {
  refreshers.push(refresh);
  return row;
}

// What a control shows: a value the server refused at its path, which stays
// there until the user changes it, else `read()`.
function shownAt(path, read) {
  const refused = refusalAt(path);
  return refused ? refused.value : read();
}

// ---------------------------------------------------------------------------
// Edits

// Edits a value of a node's parameters and has the pictures follow.
function edit(node, field, keys, value, coarse) {
  node.parameters ??= {};
  setAt(node.parameters, keys, value);
  // The derived values the module gave last are of the block before this
  // edit; the next event of the node gives them again.
  stateOf(node).derived = {};
  updateForm();
  // A slider of the module's editor tells it it moved once the tree holds the value.
  if (isSlider(field)) sendEditorEvent(node, field, undefined, coarse);
  else rerenderFrom(node, coarse);
}

// Sends a part's event; the form and the pictures follow what it did.
function sendEditorEvent(node, field, row, coarse) {
  return tracked(async () => {
    const outcome = await sendEvent(node, field, row);
    if (outcome === "applied") updateForm();
    // A refusal leaves the tree as the user left it; the pictures follow,
    // and the server's refusal of the whole tree takes the value out.
    if (outcome) rerenderFrom(node, coarse);
  });
}

// The value a control shows: the tree's, else a derived one the module gave,
// else the block's default; undefined for a class the server does not know.
function valueOf(node, keys) {
  const given = getAt(node.parameters, keys);
  if (given !== undefined) return given;
  const derived = getAt(stateOf(node).derived, keys);
  return derived !== undefined ? derived : getAt(describedClass(node.class)?.defaults, keys);
}

// The slider's span: the module's, else the description's, else `around`.
function sliderRange(node, field, keys, around) {
  const fromModule = isSlider(field) ? stateOf(node).ranges[field.name] : undefined;
  const range = editorRange(field);
  const described = range ? sliderSpan(range, valueOf(node, keys)) : [];
  return [fromModule?.[0] ?? described[0] ?? around[0], fromModule?.[1] ?? described[1] ?? around[1]];
}

// How a control of the value at `keys`, whose path is `path`, reaches it
// (see controls.js). A refused value shows as set, so that its × leaves it out.
function bindingOf(node, field, keys, path) {
  return {
    read: () => shownAt(path, () => valueOf(node, keys)),
    isLeftOut: () => !refusalAt(path) && getAt(node.parameters, keys) === undefined,
    write: (value, coarse) => {
      clearRefused(path);
      edit(node, field, keys, value, coarse);
    },
    note: () => stateOf(node).notes[field.name] ?? "",
    range: (around) => sliderRange(node, field, keys, around),
  };
}

// ---------------------------------------------------------------------------
// Fields: one control per value, nested for groups, arrays and children

function buildField(node, field, keys, words = wordsOf(field)) {
  const path = pointerOf(stateOf(node).pointer + "/parameters", keys);
  const binding = bindingOf(node, field, keys, path);
  if (isPopup(field))
    return placed(popupControl(binding, path, words, popupRows(field), (row) => sendEditorEvent(node, field, row, false)));
  // A derived RGBA colour is one to see (Fresnel's spectral and illuminant
  // colours); its linear RGB twin would show darker than it is.
  if (field.derived) return placed(derivedControl(binding, path, words, field.type === "color"));
  // A number offered by name (Fresnel's temperature presets, in kelvin).
  if (Array.isArray(field.choices) && field.choices.length > 0) {
    const rows = field.choices.map(({ value, label }) => ({ row: value, text: label }));
    return placed(popupControl(binding, path, words, rows, (value) => binding.write(value, false), "(other)"));
  }
  switch (field.type) {
    case "real32":
    case "int32":
    case "uint32":
      return placed(numberControl(binding, path, words, field.type !== "real32"));
    case "bool":
      return placed(checkboxControl(binding, path, words));
    case "code":
      return placed(codeControl(binding, path, words, field.codes ?? []));
    case "color":
    case "colorRGB":
      return placed(colourControl(binding, path, words, field.type === "color"));
    case "vector2":
    case "vector3":
      return placed(vectorControl(binding, path, words, field.type === "vector2" ? 2 : 3));
    case "string":
      return placed(textControl(binding, path, words));
    case "child":
      return buildChild(node, field, keys, words, path);
    case "array":
      return buildArray(node, field, keys, words, false);
    case "group":
      return buildGroup(node, field, keys, words);
    default:
      return rowAt(path, { ...words, label: `${words.label} (${field.type})` });
  }
}

// A box of fields under a legend of their words.
function legendBox(className, { label, help }, text = label) {
  const legend = element("legend", { text });
  if (help) legend.title = help;
  return element("fieldset", { class: className }, legend);
}

function buildGroup(node, field, keys, words) {
  const box = legendBox("group", words);
  for (const member of field.fields) box.append(buildField(node, member, [...keys, member.name]));
  return box;
}

// An array's elements, each labelled by its count; an element that is an
// array itself counts on from it.
function buildArray(node, field, keys, words, ofAnElement) {
  const box = legendBox("array", words, `${words.label} (${field.count})`);
  const member = field.element;
  // Flags sit side by side; anything larger takes a line of its own.
  box.classList.toggle("flags", member.type === "bool" || member.type === "array" && member.element.type === "bool");
  const own = wordsOf(member, words);
  for (let index = 0; index < field.count; ++index) {
    const memberWords = { ...own, label: elementLabel(own.label, index, ofAnElement) };
    const memberKeys = [...keys, index];
    box.append(member.type === "array" ? buildArray(node, member, memberKeys, memberWords, true)
      : buildField(node, member, memberKeys, memberWords));
  }
  return box;
}

// ---------------------------------------------------------------------------
// Child slots: none, a pattern of the host's, or a node of its own

function childMenu(value) {
  const menu = element("select", { class: "child" });
  menu.append(element("option", { value: "none", text: "none" }));
  const patterns = element("optgroup", { label: "The host's patterns" });
  for (const pattern of page.catalogue.patterns)
    patterns.append(element("option", { value: "pattern:" + pattern, text: pattern }));
  const classes = element("optgroup", { label: "The module's classes" });
  for (const { name } of page.catalogue.classes) classes.append(element("option", { value: "class:" + name, text: name }));
  menu.append(patterns, classes);
  const choice = childChoice(value);
  if (!menu.querySelector(`option[value="${CSS.escape(choice)}"]`))
    menu.append(element("option", { value: choice, text: choice === "other" ? "(not a child)" : choice }));
  menu.value = choice;
  return menu;
}

// What a slot that `field` describes holds once `choice` is made in its menu.
async function newChild(choice, old, field) {
  if (choice === "none") return undefined;
  const [sort, name] = choice.split(":");
  if (sort === "pattern") {
    // A new pattern keeps the colours of the one it replaces.
    const colours = isPattern(old) && old.colours ? old.colours : [[0, 0, 0, 1], [1, 1, 1, 1]];
    return { pattern: name, colours, ...(isPattern(old) && old.cells ? { cells: old.cells } : {}) };
  }
  // Shown in the kind its swatch will show, as kindShown() chooses it.
  return newNodeOf(name, swatchKind(kindsRead(field.reads), describedClass(name)?.kinds ?? [], page.kind));
}

// What a slot is for and what its class reads from it, beside its menu.
function slotWords(field) {
  const reads = kindsRead(field.reads);
  const role = typeof field.role === "string" ? field.role : "";
  return [role, reads.length > 0 ? `read as ${reads.join(" or ")}` : ""].filter(Boolean).join("; ");
}

function buildChild(node, field, keys, words, path) {
  const value = getAt(node.parameters, keys);
  const menu = childMenu(value);
  const row = rowAt(path, words, menu);
  const said = slotWords(field);
  if (said) menu.after(element("span", { class: "slot", text: said }));
  row.classList.add("child-row");
  menu.addEventListener("change", () => tracked(async () => {
    try {
      const child = await newChild(menu.value, getAt(node.parameters, keys), field);
      node.parameters ??= {};
      // A block's slots start empty, so null empties a slot of a list too,
      // where it leaves the element as the block has it.
      setAt(node.parameters, keys, child ?? null);
      clearRefused(path);
      updateForm();
      rerenderAll();
    } catch (failure) {
      showGeneral(failure.message);
    }
  }));
  if (isPattern(value)) row.append(buildPattern(node, keys, path));
  else if (isNode(value)) row.append(buildNode(value, path, node, field.reads));
  return row;
}

// The words of a pattern's settings: the host's own, which the server does
// not describe.
const kPatternWords = {
  colours: [
    { label: "Colour 1", help: "The pattern's first colour, its alpha beside it" },
    { label: "Colour 2", help: "The pattern's second colour, its alpha beside it" },
  ],
  cells: { label: "Cells", help: "How many squares a checker has along each side; 4 unless given" },
  finish: { label: "Finish", help: "Flat: the colour as it is; lit: the colour lit as a shiny material" },
};

function buildPattern(node, keys, path) {
  const box = element("div", { class: "pattern" });
  const pattern = () => getAt(node.parameters, keys);
  const change = (rowPath, key, value, coarse) => {
    clearRefused(rowPath);
    if (value === undefined) delete pattern()[key];
    else pattern()[key] = value;
    updateForm();
    rerenderFrom(node, coarse);
  };
  for (const index of [0, 1]) {
    const rowPath = `${path}/colours/${index}`;
    const { controls, refresh } = colourPicker(
      () => shownAt(rowPath, () => pattern().colours?.[index]),
      (colour, coarse) => {
        const colours = Array.isArray(pattern().colours) ? [...pattern().colours] : [];
        colours[index] = colour;
        for (let filled = 0; filled < colours.length; ++filled) colours[filled] ??= [0, 0, 0, 1];
        change(rowPath, "colours", colours, coarse);
      },
      true);
    box.append(placed({ row: rowAt(rowPath, kPatternWords.colours[index], ...controls), refresh }));
  }
  const cells = element("input", { type: "text", class: "number", inputmode: "numeric", size: "5", placeholder: "4" });
  cells.addEventListener("change", () => change(`${path}/cells`, "cells", parseNumber(cells.value), false));
  const showCells = () => {
    if (document.activeElement !== cells) cells.value = formatNumber(shownAt(`${path}/cells`, () => pattern().cells));
  };
  box.append(placed({ row: rowAt(`${path}/cells`, kPatternWords.cells, cells), refresh: showCells }));
  const finish = element("select");
  for (const name of page.catalogue.finishes) finish.append(element("option", { value: name, text: name }));
  finish.addEventListener("change", () => change(`${path}/finish`, "finish", finish.value, false));
  const showFinish = () => {
    finish.value = typeof pattern().finish === "string" ? pattern().finish : "flat";
  };
  box.append(placed({ row: rowAt(`${path}/finish`, kPatternWords.finish, finish), refresh: showFinish }));
  return box;
}

// ---------------------------------------------------------------------------
// Nodes: a class's form with its own swatch and pin

function buildNode(node, pointer, parent, reads) {
  const state = stateOf(node);
  Object.assign(state, { pointer, parent, reads });
  const described = describedClass(node.class);

  state.image.alt = `${node.class} alone`;
  const pin = element("button", { type: "button", class: "pin", text: "Pin", title: "Show this node in the main preview" });
  pin.addEventListener("click", () => {
    page.pinned = node;
    page.pinnedKind = kindShown(node);
    updateForm();
    renderMain(false);
  });
  refreshers.push(() => pin.classList.toggle("pinned", pinnedNode() === node));
  const header = element("div", { class: "node-header" },
    element("strong", { text: node.class }), setMenu(node, parent, pointer), pin);
  const box = element("fieldset", { class: "node", "data-node": pointer, "data-class": node.class },
    element("legend", { text: pointer }), header);
  const body = element("div", { class: "node-body" });
  const fields = element("div", { class: "fields" });
  if (!described) fields.append(element("p", { class: "error", text: `The server does not know the class ${node.class}.` }));
  else for (const field of described.fields) fields.append(buildField(node, field, [field.name]));
  body.append(fields, element("figure", { class: "swatch-figure" }, state.image, state.caption));
  box.append(body);
  return box;
}

// The sets of a node's class: choosing one starts the node again from it.
// The menu shows the set the node started from, or says that it was edited
// since, so that choosing the set again starts it over. The root's set is
// the whole tree's, with its subject and kinds: the form asks whoever shows
// it to open the set, by an "open-set" event.
function setMenu(node, parent, pointer) {
  const menu = element("select", { class: "set", title: "Start this node from a parameter set" });
  const none = element("option", { value: "", text: "set…" });
  menu.append(none);
  for (const name of describedClass(node.class)?.sets ?? []) menu.append(element("option", { value: name, text: name }));
  refreshers.push(() => {
    const { set } = stateOf(node);
    const edited = set !== null && !sameValue(node.parameters ?? {}, set.parameters);
    none.textContent = edited ? `${set.name}, edited` : "set…";
    menu.value = set !== null && !edited ? set.name : "";
  });
  menu.addEventListener("change", () => {
    const setName = menu.value;
    if (!setName) return;
    if (!parent) {
      menu.dispatchEvent(new CustomEvent("open-set", { bubbles: true, detail: { className: node.class, setName } }));
      return;
    }
    tracked(async () => {
      try {
        const fromSet = await resolveNode((await fetchSetTree(node.class, setName)).shader);
        node.parameters = fromSet.parameters ?? {};
        // What the module's editor said was of the block the set replaces.
        stateOf(node).forgetEditor();
        markSet(node, setName);
        clearRefused(pointer);
        updateForm();
        rerenderAll();
      } catch (failure) {
        showGeneral(failure.message);
      }
    });
  });
  return menu;
}
