// The server's refusals, each beside the control of the value at its path,
// or above the form when no control holds it; and the values it refused,
// which stay in their controls, marked, and no longer in the tree.
import { element } from "./dom.js";

// Source -> {path, message}: what the server refused last, for each slot
// of work that may fail and for "general".
const errors = new Map();
// The path of a control's value -> {value, message}: a value the server
// refused, which the control shows in place of the tree's.
const refusals = new Map();

// What holds a value: a row of the form, or a choice above it.
const kHolders = "#tree-form .row[data-path], header [data-path]";

export function showError(source, path, message) {
  errors.set(source, { path, message });
  drawErrors();
}

export function clearError(source) {
  if (errors.delete(source)) drawErrors();
}

export function showGeneral(message) {
  showError("general", "", message);
}

// Forgets every message and refused value: the page shows another tree.
export function clearErrors() {
  errors.clear();
  refusals.clear();
  drawErrors();
}

// The element holding the value at `path`: the one whose path is the
// longest that `path` starts with.
export function holderOf(path) {
  let best = null;
  for (const holder of document.querySelectorAll(kHolders)) {
    const holderPath = holder.dataset.path;
    const holds = path === holderPath || path.startsWith(holderPath + "/");
    if (holds && (!best || holderPath.length > best.dataset.path.length)) best = holder;
  }
  return best;
}

export function refuse(path, value, message) {
  refusals.set(path, { value, message });
  drawErrors();
}

export function refusalAt(path) {
  return refusals.get(path);
}

// Forgets the refused values at `path` and inside it, which an edit there
// replaces.
export function clearRefused(path) {
  let cleared = false;
  for (const refused of [...refusals.keys()])
    if (refused === path || refused.startsWith(path + "/")) cleared = refusals.delete(refused);
  if (cleared) drawErrors();
}

// Shows every message again, for rows made since. A refused value whose
// control is gone (its node replaced) is gone with it.
export function drawErrors() {
  for (const shown of document.querySelectorAll(".row > .error")) shown.textContent = "";
  for (const marked of document.querySelectorAll(".refused")) marked.classList.remove("refused");
  const general = document.getElementById("messages");
  general.replaceChildren();
  const shown = [...errors.values()];
  for (const [path, { message }] of refusals) {
    const holder = holderOf(path);
    if (holder?.dataset.path !== path) refusals.delete(path);
    else {
      holder.classList.add("refused");
      shown.push({ path, message });
    }
  }
  const seen = new Set();
  for (const { path, message } of shown) {
    const text = path ? `${path}: ${message}` : message;
    if (seen.has(text)) continue;
    seen.add(text);
    const beside = path ? holderOf(path)?.querySelector(":scope > .error") : null;
    if (beside) beside.textContent = message;
    else general.append(element("p", { class: "error", text }));
  }
}
