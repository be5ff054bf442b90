// The preview page: builds a shader tree from the classes the server
// describes, edits it in a form and shows it rendered live.
//
// The tree the page holds is exactly the tree file it sends and downloads:
// the form reads every value it shows from it and writes every edit into it,
// so that what the page shows renders the same with `fennowick_render --tree`.
// A value the tree leaves out is the block's default, which the server lists
// with the class: its control shows it dimmed, as not set, until the user or
// the module sets it, and a reset button leaves a value out again.
"use strict";

// Size of the coarse pictures asked for while a slider is dragged.
const kCoarseSize = 64;
// Size of each node's own swatch.
const kSwatchSize = 128;
// The main preview's size when a tree gives none.
const kDefaultSize = 256;
// The message a popup part sends when a row is chosen.
const kPopupChosen = 5;
// Fresnel's material preset popups: rows 0 to 30 are materials, 31 is none.
// The host labels the rows; the module only knows them by number.
const kPresetRows = 32;
const kNoPreset = 31;

const page = {
  catalogue: null, // the answer of GET /classes
  classes: new Map(), // class name -> its description
  tree: null, // the tree file being edited
  pinned: null, // the node the main preview shows; the root when null
  kind: "colour",
  mainTarget: { slot: "main", requested: 0, answered: 0 },
  errors: new Map(), // slot -> {path, message}: what the server refused last
  pending: 0, // requests in flight, for a test to wait on
  controls: 0, // controls made, to give each an id of its own
};

// What the page knows of a node beyond the tree: its place, the swatch that
// shows it, and what the module's editor said of it. Keyed by the node
// object, so that it survives the form being rebuilt.
const nodeInfo = new WeakMap();

function infoOf(node) {
  if (!nodeInfo.has(node))
    nodeInfo.set(node, { derived: {}, ranges: {}, notes: {}, bases: {}, eventSeq: 0, target: null, refreshers: [] });
  return nodeInfo.get(node);
}

// ---------------------------------------------------------------------------
// Small helpers

function element(tag, attributes = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) {
    if (name === "class") made.className = value;
    else if (name === "text") made.textContent = value;
    else made.setAttribute(name, value);
  }
  for (const child of children) if (child) made.append(child);
  return made;
}

function isPlainObject(value) {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

// A child slot's value: a node of the module or one of the host's patterns.
function isNode(value) {
  return isPlainObject(value) && "class" in value;
}
function isPattern(value) {
  return isPlainObject(value) && "pattern" in value;
}

// A key as a JSON pointer spells it.
function pointerKey(key) {
  return String(key).replaceAll("~", "~0").replaceAll("/", "~1");
}

function pointerOf(base, keys) {
  return base + keys.map((key) => "/" + pointerKey(key)).join("");
}

function getAt(object, keys) {
  let value = object;
  for (const key of keys) {
    if (value === null || typeof value !== "object") return undefined;
    value = value[key];
  }
  return value === null ? undefined : value;
}

// Sets a value inside a node's parameters, making the groups and lists on
// the way; an array is padded with null, which leaves an element as it is.
// `undefined` removes the value, so that the block's default applies again.
function setAt(object, keys, value) {
  let holder = object;
  for (let index = 0; index < keys.length - 1; ++index) {
    const key = keys[index];
    const nextIsIndex = typeof keys[index + 1] === "number";
    if (holder[key] === null || typeof holder[key] !== "object")
      holder[key] = nextIsIndex ? [] : {};
    holder = holder[key];
  }
  const last = keys[keys.length - 1];
  if (Array.isArray(holder)) {
    while (holder.length <= last) holder.push(null);
    holder[last] = value === undefined ? null : value;
    while (holder.length > 0 && holder[holder.length - 1] === null) holder.pop();
  } else if (value === undefined) delete holder[last];
  else holder[last] = value;
}

// The text of a number field as the tree takes it. Text that is not a
// number goes to the server as it is, so that its message reaches the user.
function parseNumber(text) {
  const trimmed = text.trim();
  if (trimmed === "") return undefined;
  const number = Number(trimmed);
  const looksNumeric = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(trimmed);
  return looksNumeric && Number.isFinite(number) ? number : trimmed;
}

function formatNumber(value) {
  if (typeof value !== "number") return value === undefined ? "" : String(value);
  return String(Math.round(value * 1e6) / 1e6);
}

// ---------------------------------------------------------------------------
// Talking to the server

// Counts a piece of work while it runs, answers read and shown included, so
// that a test knows when the page has settled.
function countPending(step) {
  page.pending += step;
  document.body.dataset.pending = page.pending;
}

async function tracked(work) {
  countPending(1);
  try {
    return await work();
  } finally {
    countPending(-1);
  }
}


async function postJson(url, text) {
  return fetch(url, { method: "POST", headers: { "Content-Type": "application/json" }, body: text });
}

// The error an answer carries, whatever its body.
async function errorOf(answer) {
  try {
    const body = await answer.json();
    const place = body.line ? `${body.line}:${body.column}: ` : "";
    return { message: place + (body.error ?? `${answer.status} ${answer.statusText}`), path: body.path ?? "" };
  } catch {
    return { message: `${answer.status} ${answer.statusText}`, path: "" };
  }
}

async function fetchSetTree(className, setName) {
  const query = new URLSearchParams({ class: className, set: setName });
  const answer = await fetch(`/tree?${query}`);
  if (!answer.ok) throw new Error((await errorOf(answer)).message);
  return answer.json();
}

// ---------------------------------------------------------------------------
// Messages: the server's refusals, beside the control at their path

function showError(slot, path, message) {
  page.errors.set(slot, { path, message });
  drawErrors();
}

function clearError(slot) {
  if (page.errors.delete(slot)) drawErrors();
}

function showGeneral(message) {
  page.errors.set("general", { path: "", message });
  drawErrors();
}

// The row whose path is the longest one the error's path starts with.
function rowForPath(path) {
  let best = null;
  for (const row of document.querySelectorAll("#tree-form .row[data-path]")) {
    const rowPath = row.dataset.path;
    const holds = path === rowPath || path.startsWith(rowPath + "/");
    if (holds && (!best || rowPath.length > best.dataset.path.length)) best = row;
  }
  return best;
}

function drawErrors() {
  for (const shown of document.querySelectorAll(".row > .error")) shown.textContent = "";
  const general = document.getElementById("messages");
  general.replaceChildren();
  const seen = new Set();
  for (const { path, message } of page.errors.values()) {
    const text = path ? `${path}: ${message}` : message;
    if (seen.has(text)) continue;
    seen.add(text);
    const row = path ? rowForPath(path) : null;
    if (row) row.querySelector(":scope > .error").textContent = message;
    else general.append(element("p", { class: "error", text }));
  }
}

// ---------------------------------------------------------------------------
// Rendering: each node's swatch and the main preview

// Asks for a picture and shows it, unless a newer one was asked for since.
function renderInto(target, image, tree, kind, size, pointer) {
  return tracked(() => fetchPicture(target, image, tree, kind, size, pointer));
}

async function fetchPicture(target, image, tree, kind, size, pointer) {
  const seq = ++target.requested;
  const query = new URLSearchParams({ kind, size: String(size), slot: target.slot });
  // The tree as it is now: the picture is of this text, whatever edits follow.
  const text = JSON.stringify(tree);
  let answer;
  try {
    answer = await postJson(`/render?${query}`, text);
  } catch (failure) {
    showGeneral(`The server did not answer: ${failure.message}`);
    return;
  }
  // 409: a newer request with this slot replaced this one before it began.
  // An answer older than one already taken is stale: a refusal comes back
  // sooner than a picture asked for before it.
  if (answer.status === 409 || seq <= target.answered) return;
  if (!answer.ok) {
    const { message, path } = await errorOf(answer);
    if (seq <= target.answered) return;
    target.answered = seq;
    showError(target.slot, relocated(path, pointer), message);
    return;
  }
  const picture = await answer.blob();
  if (seq <= target.answered) return;
  target.answered = seq;
  clearError(target.slot);
  showPicture(image, picture, text, kind, size);
}

// A path in a tree rooted at a node, as a path in the page's tree.
function relocated(path, pointer) {
  return path === "/shader" || path.startsWith("/shader/") ? pointer + path.slice("/shader".length) : path;
}

function showPicture(image, picture, treeText, kind, size) {
  if (image.src.startsWith("blob:")) URL.revokeObjectURL(image.src);
  image.src = URL.createObjectURL(picture);
  image.dataset.kind = kind;
  image.dataset.size = size;
  image.dataset.tree = treeText;
  // A coarse picture is shown at the full size, its pixels blocky.
  image.classList.toggle("coarse", size === kCoarseSize && Number(image.dataset.fullSize) !== kCoarseSize);
}

// The kinds a slot is read as, whether the description names one or several.
function kindsRead(reads) {
  if (Array.isArray(reads)) return reads;
  return typeof reads === "string" && reads !== "" ? [reads] : [];
}

// The kind a node's swatch shows: the root's is the chosen kind. A child's
// is what its parent reads from it: colour where the parent reads colour
// and the child gives it, as it shows most; else the first kind read that
// the child gives; else the first it gives, as the parent gets nothing it
// asks for.
function swatchKind(node) {
  const info = infoOf(node);
  const wanted = info.parent ? kindsRead(info.reads) : [page.kind];
  const offered = page.classes.get(node.class)?.kinds ?? [];
  if (offered.length === 0) return wanted[0] ?? page.kind;
  const given = wanted.filter((kind) => offered.includes(kind));
  return given.includes("colour") ? "colour" : given[0] ?? offered[0];
}

function renderSwatch(node, coarse) {
  const info = infoOf(node);
  if (!info.image) return;
  const kind = swatchKind(node);
  info.image.dataset.fullSize = kSwatchSize;
  info.caption.textContent = info.parent ? `gives ${kind}` : `the root, ${kind}`;
  info.target ??= { slot: "swatch" + info.pointer, requested: 0, answered: 0 };
  const tree = { shader: node, subject: page.tree.subject };
  renderInto(info.target, info.image, tree, kind, coarse ? kCoarseSize : kSwatchSize, info.pointer);
}

function pinnedNode() {
  return page.pinned && nodeInfo.get(page.pinned)?.pointer ? page.pinned : page.tree.shader;
}

function renderMain(coarse) {
  const node = pinnedNode();
  const info = infoOf(node);
  const isRoot = node === page.tree.shader;
  const tree = isRoot ? page.tree : { shader: node, subject: page.tree.subject };
  const kind = isRoot ? page.kind : swatchKind(node);
  const size = typeof page.tree.size === "number" ? page.tree.size : kDefaultSize;
  const image = document.getElementById("main-image");
  image.dataset.fullSize = size;
  image.style.width = image.style.height = `${Math.min(Math.max(size, 8), 512)}px`;
  document.getElementById("main-caption").textContent =
    `${node.class ?? "?"} at ${info.pointer ?? "/shader"}, ${kind}, ${page.tree.subject}, ${size} px`;
  renderInto(page.mainTarget, image, tree, kind, coarse ? kCoarseSize : size, isRoot ? "/shader" : info.pointer);
}

// A node changed: its swatch, its ancestors' and the main preview follow.
function rerenderFrom(node, coarse) {
  for (let current = node; current; current = infoOf(current).parent) renderSwatch(current, coarse);
  renderMain(coarse);
}

function rerenderAll() {
  forEachNode(page.tree.shader, (node) => renderSwatch(node, false));
  renderMain(false);
}

function forEachNode(node, visit) {
  if (!isNode(node)) return;
  visit(node);
  const walk = (value) => {
    if (isNode(value)) forEachNode(value, visit);
    else if (Array.isArray(value)) value.forEach(walk);
    else if (isPlainObject(value) && !isPattern(value)) Object.values(value).forEach(walk);
  };
  walk(node.parameters);
}

// ---------------------------------------------------------------------------
// The module's editor events (Fresnel's parts)

function sendEvent(context, field, message, row, coarse) {
  return tracked(() => fetchEvent(context, field, message, row, coarse));
}

async function fetchEvent(context, field, message, row, coarse) {
  const { node, info } = context;
  const seq = ++info.eventSeq;
  const sent = withBases(node.parameters ?? {}, info.bases, field.part);
  const body = { tree: { shader: { ...node, parameters: sent } }, part: field.part, message };
  if (row !== undefined) body.row = row;
  let answer;
  try {
    answer = await postJson("/event", JSON.stringify(body));
  } catch (failure) {
    showGeneral(`The server did not answer: ${failure.message}`);
    return;
  }
  // A newer event of this node carries this one's edits too.
  if (seq !== info.eventSeq) return;
  const slot = "event" + info.pointer;
  if (!answer.ok) {
    const { message: text, path } = await errorOf(answer);
    showError(slot, relocated(path.replace(/^\/tree(?=\/)/, ""), info.pointer), text);
    // The pictures still follow the tree as the user left it.
    rerenderFrom(node, coarse);
    return;
  }
  const result = await answer.json();
  if (seq !== info.eventSeq) return;
  clearError(slot);
  applyParameters(context, field, sent, result.parameters ?? {});
  applyCalls(context, field, result.calls ?? []);
  info.refreshers.forEach((refresh) => refresh());
  showTree();
  rerenderFrom(node, coarse);
}

// Whether a field holds a child slot anywhere inside it: the page keeps its
// own children, as the answer cannot give them as a tree.
function holdsChild(field) {
  if (field.type === "child") return true;
  if (field.type === "array") return holdsChild(field.element);
  if (field.type === "group") return field.fields.some(holdsChild);
  return false;
}

// A slider's message may drive another field (medium 2's index from its
// offset): the module adds the offset to a base it keeps from message to
// message. Each message here goes to a new instance, which takes the values
// it is given for bases, so the page keeps each driven field's base, as the
// host's instance would, and sends it in place of the driven value.
// Another part's message gets the values as they stand: its instance
// computes the derived fields from them.
function withBases(parameters, bases, part) {
  const sent = structuredClone(parameters);
  for (const [name, base] of Object.entries(bases)) {
    if (base.part !== part) continue;
    if (base.value === undefined) delete sent[name];
    else sent[name] = base.value;
  }
  return sent;
}

// Whether two values are the same once the block holds them as real32.
function sameValue(first, second) {
  if (typeof first === "number" && typeof second === "number") return Math.fround(first) === Math.fround(second);
  if (Array.isArray(first) && Array.isArray(second))
    return first.length === second.length && first.every((member, index) => sameValue(member, second[index]));
  return JSON.stringify(first) === JSON.stringify(second);
}

// The block after the event, as the host keeps it: what the event changed
// goes into the tree, the derived fields are shown beside it. A slider's
// message takes no slider's value: the new instance forgets the offsets the
// host's keeps and settles the moved one into its base, and the slider
// stays where the user holds it. A popup's preset sets them all anew.
function applyParameters({ node, info }, source, sent, parameters) {
  const slider = source.message !== kPopupChosen;
  if (!slider) info.bases = {};
  node.parameters ??= {};
  for (const field of page.classes.get(node.class).fields) {
    const value = parameters[field.name];
    if (value === undefined || holdsChild(field)) continue;
    if (field.derived) info.derived[field.name] = value;
    else if (slider && field.part) continue;
    else if (field.name in sent && sameValue(sent[field.name], value)) continue;
    else {
      if (slider) info.bases[field.name] ??= { value: sent[field.name], part: source.part };
      node.parameters[field.name] = value;
    }
  }
}

// A value the user types becomes its own base, and the slider that drove
// it starts again from nothing, as the module does on the host.
function forgetBase({ node, info }, name) {
  const base = info.bases[name];
  if (!base) return false;
  delete info.bases[name];
  const slider = page.classes.get(node.class).fields.find((field) => field.part === base.part);
  if (slider) node.parameters[slider.name] = 0;
  return true;
}

// What the module did to the editor's parts: a slider's new range, a text
// part's value. A text part has no field of its own, so its value is shown
// beside the control that sent the event.
function applyCalls({ node, info }, source, calls) {
  const textParts = page.classes.get(node.class).textParts ?? [];
  const notes = new Map(); // part -> what it shows, the last call's
  for (const call of calls) {
    if (call.operation === "SetAttribute" && (call.attribute === "MinV" || call.attribute === "MAxV")) {
      const range = (info.ranges[call.part] ??= [undefined, undefined]);
      range[call.attribute === "MinV" ? 0 : 1] = call.value;
      notes.set(call.part, `range ${formatNumber(range[0] ?? "")} to ${formatNumber(range[1] ?? "")}`);
    } else if (call.operation === "SetValue" && textParts.includes(call.part)) {
      notes.set(call.part, formatNumber(call.value));
    }
  }
  info.notes[source.name] = [...notes].map(([part, note]) => `${part} ${note}`).join(", ");
}

// ---------------------------------------------------------------------------
// The form: one control per field, nested for groups, arrays and children

// Edits a value of a node's parameters and has the pictures follow.
function edit(context, field, keys, value, coarse) {
  context.node.parameters ??= {};
  setAt(context.node.parameters, keys, value);
  // The derived values the module gave last are of the block before this
  // edit; the next event of the node gives them again.
  const hadDerived = Object.keys(context.info.derived).length > 0;
  context.info.derived = {};
  const typed = !field.part && keys.length === 1 && forgetBase(context, field.name);
  if (hadDerived || typed) context.info.refreshers.forEach((refresh) => refresh());
  showTree();
  // A part's control sends the module its message once the block holds the value.
  if (field.part && field.message !== kPopupChosen) sendEvent(context, field, field.message, undefined, coarse);
  else rerenderFrom(context.node, coarse);
}

// The value a control shows: the tree's, else a derived one the module gave,
// else the block's default; undefined for a class the server does not know.
function valueOf(context, keys) {
  const given = getAt(context.node.parameters, keys);
  if (given !== undefined) return given;
  const derived = getAt(context.info.derived, keys);
  return derived !== undefined ? derived : getAt(page.classes.get(context.node.class)?.defaults, keys);
}

// Whether the tree leaves a value out, so that the block's default applies.
function isLeftOut(context, keys) {
  return getAt(context.node.parameters, keys) === undefined;
}

// Makes a row of a value the user sets show whether the tree sets it, and
// gives it a button that leaves the value out again. `refresh` shows the
// value in the row's controls; the row's own edits come through its
// controls' events, which reach the row after the controls have taken them.
function settable(context, field, keys, row, refresh) {
  const reset = element("button", { type: "button", class: "reset", text: "×", title: "Use the default again" });
  reset.setAttribute("aria-label", `Use the default of ${row.dataset.path} again`);
  row.querySelector(":scope > .note").before(reset);
  // The styles hide the button of a value left out, keeping its place.
  const mark = () => row.classList.toggle("unset", isLeftOut(context, keys));
  const show = () => {
    refresh();
    mark();
  };
  row.addEventListener("input", mark);
  row.addEventListener("change", mark);
  reset.addEventListener("click", () => {
    edit(context, field, keys, undefined, false);
    show();
  });
  show();
  context.info.refreshers.push(show);
  return row;
}

// A line of the form: a label, controls, a note of what the module did and
// the server's message for the value at `path`.
function rowAt(path, label, ...controls) {
  const present = controls.filter(Boolean);
  for (const control of present) control.setAttribute("aria-label", `${label} (${path})`);
  const name = element("label", { class: "name", text: label });
  // The label names the first control: clicking it focuses that control.
  if (present.length > 0) {
    present[0].id = `control-${++page.controls}`;
    name.htmlFor = present[0].id;
  }
  return element("div", { class: "row", "data-path": path }, name, ...present, element("span", { class: "note" }),
    element("span", { class: "error" }));
}

function fieldRow(context, keys, label, ...controls) {
  return rowAt(pointerOf(context.info.pointer + "/parameters", keys), label, ...controls);
}

function buildField(context, field, keys, label = field.name) {
  if (field.part && field.message === kPopupChosen) return buildPresetPopup(context, field, keys, label);
  if (field.derived) return buildDerived(context, field, keys, label);
  switch (field.type) {
    case "real32":
    case "int32":
    case "uint32":
      return buildNumber(context, field, keys, label);
    case "bool":
      return buildCheckbox(context, field, keys, label);
    case "code":
      return buildCodeMenu(context, field, keys, label);
    case "color":
    case "colorRGB":
      return buildColour(context, field, keys, label);
    case "vector2":
    case "vector3":
      return buildVector(context, field, keys, label);
    case "string":
      return buildText(context, field, keys, label);
    case "child":
      return buildChild(context, field, keys, label);
    case "array":
      return buildArray(context, field, keys, label);
    case "group":
      return buildGroup(context, field, keys, label);
    default:
      return fieldRow(context, keys, `${label} (${field.type})`);
  }
}

function buildDerived(context, field, keys, label) {
  const output = element("output", { class: "derived" });
  const refresh = () => {
    const value = valueOf(context, keys);
    output.textContent = value === undefined ? "computed" : JSON.stringify(value);
  };
  refresh();
  context.info.refreshers.push(refresh);
  return fieldRow(context, keys, label, output);
}

// A span for a slider the description gives none, around the value the
// control starts with; it stays while the slider moves.
function spanAround(value) {
  if (typeof value !== "number" || value === 0) return [-1, 1];
  const around = Math.abs(value) * 2;
  return value > 0 ? [0, around] : [-around, 0];
}

// The slider's span: the module's (from the editor's attributes), else the
// description's, else `fallback`.
function sliderRange(context, field, fallback) {
  const fromModule = field.part ? context.info.ranges[field.part] : undefined;
  const described = field.range ? [field.range.min, field.range.max] : [];
  return [fromModule?.[0] ?? described[0] ?? fallback[0], fromModule?.[1] ?? described[1] ?? fallback[1]];
}

// Sets a control's property only when it changes: setting a slider's value
// while it is dragged, even to the same value, keeps it from reporting the
// change when it is let go.
function setIfChanged(control, property, value) {
  if (control[property] !== String(value)) control[property] = value;
}

function buildNumber(context, field, keys, label) {
  const whole = field.type !== "real32";
  const slider = element("input", { type: "range" });
  // Any text goes: a bad value reaches the server, which says what is wrong.
  const text = element("input", { type: "text", class: "number", inputmode: "decimal", size: "9" });
  const row = fieldRow(context, keys, label, slider, text);
  const fallback = spanAround(valueOf(context, keys));
  // A real's slider snaps to nothing, so that a value typed or computed stays as it is.
  slider.step = whole ? 1 : "any";
  const refresh = () => {
    const value = valueOf(context, keys);
    const [low, high] = sliderRange(context, field, fallback);
    setIfChanged(slider, "min", low);
    setIfChanged(slider, "max", high);
    const shown = typeof value === "number" ? value : (low + high) / 2;
    if (Number(slider.value) !== shown) slider.value = shown;
    if (document.activeElement !== text) text.value = formatNumber(value);
    text.placeholder = "default";
    row.querySelector(".note").textContent = context.info.notes[field.name] ?? "";
  };
  const fromSlider = (coarse) => {
    const value = Number(slider.value);
    text.value = formatNumber(value);
    edit(context, field, keys, value, coarse);
  };
  slider.addEventListener("input", () => fromSlider(true));
  slider.addEventListener("change", () => fromSlider(false));
  const fromText = (coarse) => {
    const value = parseNumber(text.value);
    if (typeof value === "number") slider.value = value;
    edit(context, field, keys, value, coarse);
  };
  text.addEventListener("input", () => fromText(true));
  text.addEventListener("change", () => fromText(false));
  return settable(context, field, keys, row, refresh);
}

function buildCheckbox(context, field, keys, label) {
  const box = element("input", { type: "checkbox" });
  const refresh = () => {
    const value = valueOf(context, keys);
    box.checked = value === true;
    // No default known (a class the server does not list): neither ticked nor clear.
    box.indeterminate = typeof value !== "boolean";
  };
  box.addEventListener("change", () => edit(context, field, keys, box.checked, false));
  return settable(context, field, keys, fieldRow(context, keys, label, box), refresh);
}

function buildCodeMenu(context, field, keys, label) {
  const menu = element("select");
  const refresh = () => {
    const value = valueOf(context, keys);
    const options = typeof value === "string" ? [] : [element("option", { value: "", text: "(default)" })];
    for (const { code, meaning } of field.codes ?? [])
      options.push(element("option", { value: code, text: `${code}: ${meaning}` }));
    // A code the file gives that the class does not act on stays shown.
    if (typeof value === "string" && !(field.codes ?? []).some(({ code }) => code === value))
      options.push(element("option", { value, text: `${value}: not a code the class acts on` }));
    menu.replaceChildren(...options);
    menu.value = typeof value === "string" ? value : "";
  };
  menu.addEventListener("change", () => edit(context, field, keys, menu.value || undefined, false));
  return settable(context, field, keys, fieldRow(context, keys, label, menu), refresh);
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
function colourControls(read, write, withAlpha) {
  const picker = element("input", { type: "color" });
  const alpha = withAlpha ? element("input", { type: "text", class: "number alpha", inputmode: "decimal", size: "5" }) : null;
  const refresh = () => {
    const colour = read();
    picker.value = hexOf(colour);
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
  refresh();
  return { controls: [picker, alpha], refresh };
}

function buildColour(context, field, keys, label) {
  const { controls, refresh } = colourControls(
    () => valueOf(context, keys),
    (colour, coarse) => edit(context, field, keys, colour, coarse),
    field.type === "color");
  return settable(context, field, keys, fieldRow(context, keys, label, ...controls), refresh);
}

function buildVector(context, field, keys, label) {
  const count = field.type === "vector2" ? 2 : 3;
  const inputs = [];
  for (let index = 0; index < count; ++index) {
    const input = element("input", { type: "text", class: "number", inputmode: "decimal", size: "7" });
    // The vector is set whole: the elements the user leaves come from the one shown.
    input.addEventListener("change", () => {
      const shown = valueOf(context, keys);
      const vector = Array.isArray(shown) ? [...shown] : [];
      vector[index] = parseNumber(input.value);
      edit(context, field, keys, Array.from(vector, (member) => member ?? null), false);
    });
    inputs.push(input);
  }
  const refresh = () => {
    const value = valueOf(context, keys);
    inputs.forEach((input, index) => {
      input.value = formatNumber(Array.isArray(value) ? value[index] ?? undefined : undefined);
      input.placeholder = "default";
    });
  };
  return settable(context, field, keys, fieldRow(context, keys, label, ...inputs), refresh);
}

function buildText(context, field, keys, label) {
  const input = element("input", { type: "text", size: "16" });
  const refresh = () => {
    const value = valueOf(context, keys);
    input.value = value === undefined ? "" : String(value);
    input.placeholder = "default";
  };
  input.addEventListener("change", () => edit(context, field, keys, input.value, false));
  return settable(context, field, keys, fieldRow(context, keys, label, input), refresh);
}

function buildGroup(context, field, keys, label) {
  const box = element("fieldset", { class: "group" }, element("legend", { text: label }));
  for (const member of field.fields) box.append(buildField(context, member, [...keys, member.name]));
  return box;
}

function buildArray(context, field, keys, label) {
  const box = element("fieldset", { class: "array" }, element("legend", { text: `${label} [${field.count}]` }));
  // Flags sit side by side; anything larger takes a line of its own.
  box.classList.toggle("flags", field.element.type === "bool" || field.element.type === "array" && field.element.element.type === "bool");
  for (let index = 0; index < field.count; ++index)
    box.append(buildField(context, field.element, [...keys, index], `${label}[${index}]`));
  return box;
}

// The Fresnel shader's material presets: the module fills in the medium
// for the chosen row.
function buildPresetPopup(context, field, keys, label) {
  const menu = element("select", { class: "preset" });
  const options = [element("option", { value: "", text: "(as computed)" })];
  for (let row = 0; row < kPresetRows; ++row)
    options.push(element("option", { value: String(row), text: row === kNoPreset ? `${row}: none` : `row ${row}` }));
  menu.replaceChildren(...options);
  const row = fieldRow(context, keys, `${label} (${field.part})`, menu);
  const refresh = () => {
    const value = valueOf(context, keys);
    menu.value = Number.isInteger(value) && value >= 0 && value < kPresetRows ? String(value) : "";
    row.querySelector(".note").textContent = context.info.notes[field.name] ?? "";
  };
  refresh();
  context.info.refreshers.push(refresh);
  menu.addEventListener("change", () => {
    if (menu.value !== "") sendEvent(context, field, kPopupChosen, Number(menu.value), false);
  });
  return row;
}

// ---------------------------------------------------------------------------
// Child slots: none, a pattern of the host's, or a node of its own

function childChoice(value) {
  if (value === undefined || value === null) return "none";
  if (isPattern(value)) return "pattern:" + value.pattern;
  if (isNode(value)) return "class:" + value.class;
  return "other";
}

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

async function newChild(choice, old) {
  if (choice === "none") return undefined;
  const [sort, name] = choice.split(":");
  if (sort === "pattern") {
    // A new pattern keeps the colours of the one it replaces.
    const colours = isPattern(old) && old.colours ? old.colours : [[0, 0, 0, 1], [1, 1, 1, 1]];
    return { pattern: name, colours, ...(isPattern(old) && old.cells ? { cells: old.cells } : {}) };
  }
  // A new node starts as its class's first set shows it.
  const described = page.classes.get(name);
  const setTree = await fetchSetTree(name, described.sets[0]);
  return resolveNode(setTree.shader);
}

function buildChild(context, field, keys, label) {
  const value = getAt(context.node.parameters, keys);
  const menu = childMenu(value);
  const reads = kindsRead(field.reads);
  const row = fieldRow(context, keys, reads.length > 0 ? `${label} (reads ${reads.join(" or ")})` : label, menu);
  row.classList.add("child-row");
  menu.addEventListener("change", async () => {
    countPending(1);
    try {
      const child = await newChild(menu.value, getAt(context.node.parameters, keys));
      context.node.parameters ??= {};
      // A block's slots start empty, so null empties a slot of a list too,
      // where it leaves the element as the block has it.
      setAt(context.node.parameters, keys, child ?? null);
      rebuildForm();
      rerenderAll();
    } catch (failure) {
      showGeneral(failure.message);
    } finally {
      countPending(-1);
    }
  });
  const path = pointerOf(context.info.pointer + "/parameters", keys);
  if (isPattern(value)) row.append(buildPattern(context, keys, path));
  else if (isNode(value)) row.append(buildNode(value, path, context.node, field.reads));
  return row;
}

function buildPattern(context, keys, path) {
  const box = element("div", { class: "pattern" });
  const pattern = () => getAt(context.node.parameters, keys);
  const change = (key, value, coarse) => {
    if (value === undefined) delete pattern()[key];
    else pattern()[key] = value;
    showTree();
    rerenderFrom(context.node, coarse);
  };
  for (const index of [0, 1]) {
    const { controls } = colourControls(
      () => pattern().colours?.[index],
      (colour, coarse) => {
        const colours = Array.isArray(pattern().colours) ? [...pattern().colours] : [];
        colours[index] = colour;
        for (let filled = 0; filled < colours.length; ++filled) colours[filled] ??= [0, 0, 0, 1];
        change("colours", colours, coarse);
      },
      true);
    box.append(rowAt(`${path}/colours/${index}`, `colour ${index + 1}`, ...controls));
  }
  const cells = element("input", { type: "text", class: "number", inputmode: "numeric", size: "5", placeholder: "4" });
  cells.value = formatNumber(pattern().cells);
  cells.addEventListener("change", () => change("cells", parseNumber(cells.value), false));
  box.append(rowAt(`${path}/cells`, "cells", cells));
  const finish = element("select");
  for (const name of page.catalogue.finishes) finish.append(element("option", { value: name, text: name }));
  finish.value = typeof pattern().finish === "string" ? pattern().finish : "flat";
  finish.addEventListener("change", () => change("finish", finish.value, false));
  box.append(rowAt(`${path}/finish`, "finish", finish));
  return box;
}

// ---------------------------------------------------------------------------
// Nodes: a class's form with its own swatch and pin

function buildNode(node, pointer, parent, reads) {
  const info = infoOf(node);
  info.pointer = pointer;
  info.parent = parent;
  info.reads = reads;
  info.refreshers = [];
  const context = { node, info };
  const described = page.classes.get(node.class);

  const swatch = element("img", { class: "swatch", alt: `${node.class} alone`, width: kSwatchSize, height: kSwatchSize });
  info.image = swatch;
  const pin = element("button", { type: "button", class: "pin", text: "Pin", title: "Show this node in the main preview" });
  pin.classList.toggle("pinned", pinnedNode() === node);
  pin.addEventListener("click", () => {
    page.pinned = node;
    document.querySelectorAll(".pin.pinned").forEach((other) => other.classList.remove("pinned"));
    pin.classList.add("pinned");
    renderMain(false);
  });
  const header = element("div", { class: "node-header" },
    element("strong", { text: node.class }), setMenu(node, parent), pin);
  const box = element("fieldset", { class: "node", "data-node": pointer, "data-class": node.class },
    element("legend", { text: pointer }), header);
  const body = element("div", { class: "node-body" });
  const fields = element("div", { class: "fields" });
  if (!described) fields.append(element("p", { class: "error", text: `The server does not know the class ${node.class}.` }));
  else for (const field of described.fields) fields.append(buildField(context, field, [field.name]));
  info.caption = element("figcaption");
  body.append(fields, element("figure", { class: "swatch-figure" }, swatch, info.caption));
  box.append(body);
  return box;
}

// The sets of a node's class: choosing one starts the node again from it.
function setMenu(node, parent) {
  const described = page.classes.get(node.class);
  const menu = element("select", { class: "set", title: "Start this node from a parameter set" });
  menu.append(element("option", { value: "", text: "set…" }));
  for (const name of described?.sets ?? []) menu.append(element("option", { value: name, text: name }));
  menu.addEventListener("change", async () => {
    if (!menu.value) return;
    // The root takes the set's subject and kind too.
    if (!parent) return openSet(node.class, menu.value);
    countPending(1);
    try {
      const fromSet = await resolveNode((await fetchSetTree(node.class, menu.value)).shader);
      node.parameters = fromSet.parameters ?? {};
      // What the module's editor said was of the block the set replaces.
      Object.assign(infoOf(node), { derived: {}, notes: {}, ranges: {}, bases: {} });
      rebuildForm();
      rerenderAll();
    } catch (failure) {
      showGeneral(failure.message);
    } finally {
      countPending(-1);
    }
  });
  return menu;
}

function rebuildForm() {
  const nodes = new Set();
  forEachNode(page.tree.shader, (node) => nodes.add(node));
  if (!nodes.has(page.pinned)) page.pinned = null;
  const form = document.getElementById("tree-form");
  form.replaceChildren(buildNode(page.tree.shader, "/shader", null, undefined));
  showTree();
  drawErrors();
}

// ---------------------------------------------------------------------------
// The tree as a whole: loading, showing, the top-level choices

// Gives a node from a set its set's parameters in full, so that the form
// shows them and edits go over them. The node then names no set: its
// parameters alone are the same block the set would give.
async function resolveNode(node) {
  if (!isNode(node)) return node;
  let resolved = node;
  const setTree = typeof node.set === "string" ? await setTreeOrNone(node.class, node.set) : null;
  if (setTree) {
    const base = await resolveNode(setTree.shader);
    const { set, ...rest } = node;
    resolved = { ...rest, parameters: mergeParameters(base.parameters ?? {}, node.parameters) };
  }
  if (isPlainObject(resolved.parameters)) resolved.parameters = await resolveChildren(resolved.parameters);
  return resolved;
}

// A set's tree; none for a class or set the server does not know, which
// stays in the tree for the server to name when it renders.
async function setTreeOrNone(className, setName) {
  if (!page.classes.get(className)?.sets.includes(setName)) return null;
  return fetchSetTree(className, setName);
}

async function resolveChildren(value) {
  if (isNode(value)) return resolveNode(value);
  if (Array.isArray(value)) return Promise.all(value.map(resolveChildren));
  if (isPlainObject(value) && !isPattern(value)) {
    const resolved = {};
    for (const [key, member] of Object.entries(value)) resolved[key] = await resolveChildren(member);
    return resolved;
  }
  return value;
}

// Parameters over a set's, as the tree reader lays them: a group takes only
// the fields it names, a list sets its first elements (null leaves one), and
// a child or any other value replaces what was there.
function mergeParameters(base, over) {
  if (over === undefined) return structuredClone(base);
  if (Array.isArray(base) && Array.isArray(over)) {
    const merged = structuredClone(base);
    over.forEach((value, index) => {
      if (value !== null) merged[index] = mergeParameters(merged[index], value);
    });
    return merged;
  }
  const isGroup = (value) => isPlainObject(value) && !isNode(value) && !isPattern(value);
  if (isGroup(base) && isGroup(over)) {
    const merged = structuredClone(base);
    for (const [key, value] of Object.entries(over)) merged[key] = mergeParameters(merged[key], value);
    return merged;
  }
  return structuredClone(over);
}

// Shows a tree: a file opened, a set chosen. Its subject, kind and size
// become the page's; a root set gives them where the tree does not.
async function loadTree(given) {
  if (!isPlainObject(given)) throw new Error("a tree file is an object with \"shader\"");
  const root = given.shader;
  const setTree = (isNode(root) && typeof root.set === "string" && (await setTreeOrNone(root.class, root.set))) || {};
  const shader = await resolveNode(structuredClone(given.shader));
  const tree = { ...structuredClone(given), shader };
  tree.subject = given.subject ?? setTree.subject ?? page.catalogue.subjects[0];
  const kinds = given.kinds ?? setTree.kinds;
  const offered = page.classes.get(shader?.class)?.kinds ?? page.catalogue.kinds;
  page.kind = Array.isArray(kinds) && typeof kinds[0] === "string" ? kinds[0] : offered[0];
  tree.kinds = [page.kind];
  tree.size = given.size ?? setTree.size ?? kDefaultSize;
  page.tree = tree;
  page.pinned = null;
  page.errors.clear();
  drawErrors();
  showTopChoices();
  if (isNode(shader)) {
    rebuildForm();
    rerenderAll();
  } else {
    document.getElementById("tree-form").replaceChildren();
    showTree();
    renderMain(false);
  }
}

// JSON indented by level, with a list of numbers (a colour, a vector) on one line.
function formatJson(value, indent = "") {
  const inner = indent + "  ";
  if (Array.isArray(value)) {
    if (value.every((member) => member === null || typeof member !== "object")) return JSON.stringify(value).replaceAll(",", ", ");
    return `[\n${value.map((member) => inner + formatJson(member, inner)).join(",\n")}\n${indent}]`;
  }
  if (isPlainObject(value)) {
    const entries = Object.entries(value);
    if (entries.length === 0) return "{}";
    const lines = entries.map(([key, member]) => `${inner}${JSON.stringify(key)}: ${formatJson(member, inner)}`);
    return `{\n${lines.join(",\n")}\n${indent}}`;
  }
  return JSON.stringify(value);
}

function showTree() {
  const text = formatJson(page.tree) + "\n";
  document.getElementById("tree-json").textContent = text;
  document.getElementById("download").href = "data:application/json;charset=utf-8," + encodeURIComponent(text);
}

function showTopChoices() {
  const kind = document.getElementById("kind");
  const offered = page.classes.get(page.tree.shader?.class)?.kinds ?? page.catalogue.kinds;
  for (const option of kind.options) option.disabled = !offered.includes(option.value);
  kind.value = page.kind;
  document.getElementById("subject").value = page.tree.subject;
  document.getElementById("size").value = formatNumber(page.tree.size);
}

function fillMenu(menu, names) {
  menu.replaceChildren(...names.map((name) => element("option", { value: name, text: name })));
}

function listClasses() {
  const list = element("ul");
  for (const { name, sets } of page.catalogue.classes) {
    const buttons = sets.map((set) => {
      const button = element("button", { type: "button", "data-class": name, "data-set": set, text: set });
      button.addEventListener("click", () => openSet(name, set));
      return button;
    });
    list.append(element("li", {}, element("span", { class: "class-name", text: name }), ...buttons));
  }
  document.getElementById("classes").replaceChildren(list);
}

function openSet(className, setName) {
  return tracked(() => fetchSet(className, setName));
}

async function fetchSet(className, setName) {
  try {
    await loadTree(await fetchSetTree(className, setName));
  } catch (failure) {
    showGeneral(`${className} ${setName}: ${failure.message}`);
  }
}

// A tree file's JSON. Text that is not JSON goes to the server, whose message
// names the line and column as the renderer does.
async function parseTreeText(text) {
  try {
    return JSON.parse(text);
  } catch (failure) {
    const answer = await postJson("/render?size=8", text);
    throw new Error(answer.ok ? failure.message : (await errorOf(answer)).message);
  }
}

function openFile(file) {
  const reader = new FileReader();
  countPending(1);
  reader.addEventListener("load", async () => {
    try {
      await loadTree(await parseTreeText(reader.result));
    } catch (failure) {
      showGeneral(`${file.name}: ${failure.message}`);
    } finally {
      countPending(-1);
    }
  });
  reader.addEventListener("error", () => {
    showGeneral(`${file.name} cannot be read`);
    countPending(-1);
  });
  reader.readAsText(file);
}

function wireTopChoices() {
  document.getElementById("kind").addEventListener("change", (event) => {
    page.kind = event.target.value;
    page.tree.kinds = [page.kind];
    showTree();
    renderSwatch(page.tree.shader, false);
    renderMain(false);
  });
  document.getElementById("subject").addEventListener("change", (event) => {
    page.tree.subject = event.target.value;
    showTree();
    rerenderAll();
  });
  document.getElementById("size").addEventListener("change", (event) => {
    page.tree.size = parseNumber(event.target.value);
    showTree();
    renderMain(false);
  });
  document.getElementById("open-tree").addEventListener("change", (event) => {
    const [file] = event.target.files;
    if (file) openFile(file);
    event.target.value = "";
  });
}

async function start() {
  const answer = await fetch("/classes");
  if (!answer.ok) {
    showGeneral(`The server's classes: ${(await errorOf(answer)).message}`);
    return;
  }
  page.catalogue = await answer.json();
  for (const described of page.catalogue.classes) page.classes.set(described.name, described);
  fillMenu(document.getElementById("kind"), page.catalogue.kinds);
  fillMenu(document.getElementById("subject"), page.catalogue.subjects);
  listClasses();
  wireTopChoices();
  const first = page.catalogue.classes[0];
  if (first) await openSet(first.name, first.sets[0]);
}

tracked(start);
