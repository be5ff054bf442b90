// The server's refusals, each beside the control of the value at its path,
// or above the form when no control holds it.
import { element } from "./dom.js";

// Source -> {path, message}: what the server refused last, for each slot
// of work that may fail and for "general".
const errors = new Map();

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

export function clearErrors() {
  errors.clear();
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

// Shows every message again, for rows made since.
export function drawErrors() {
  for (const shown of document.querySelectorAll(".row > .error")) shown.textContent = "";
  const general = document.getElementById("messages");
  general.replaceChildren();
  const seen = new Set();
  for (const { path, message } of errors.values()) {
    const text = path ? `${path}: ${message}` : message;
    if (seen.has(text)) continue;
    seen.add(text);
    const row = path ? rowForPath(path) : null;
    if (row) row.querySelector(":scope > .error").textContent = message;
    else general.append(element("p", { class: "error", text }));
  }
}
