// Undo and redo: the trees the server accepted, one step each, taken back
// and forward by the buttons above the form, Ctrl+Z, and Ctrl+Y or
// Ctrl+Shift+Z. In a text field the keys are the field's own.
import { History } from "./history.js";

const history = new History();
// Shows a step's tree again: given by wireUndo.
let restore = () => {};

export function recordStep(step) {
  history.record(step);
  showButtons();
}

function showButtons() {
  document.getElementById("undo").disabled = !history.canUndo;
  document.getElementById("redo").disabled = !history.canRedo;
}

function go(step) {
  if (step) restore(step);
  showButtons();
}

function undo() {
  go(history.undo());
}

function redo() {
  go(history.redo());
}

// Where typing takes Ctrl+Z for its own text.
function isTextField(target) {
  if (target.isContentEditable || target.tagName === "TEXTAREA") return true;
  return target.tagName === "INPUT" && ["text", "search", "number", ""].includes(target.getAttribute("type") ?? "");
}

function onKey(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || isTextField(event.target)) return;
  const key = event.key.toLowerCase();
  if (key === "z" && !event.shiftKey) undo();
  else if (key === "y" || (key === "z" && event.shiftKey)) redo();
  else return;
  event.preventDefault();
}

// `restoreStep(step)` shows a step's tree again.
export function wireUndo(restoreStep) {
  restore = restoreStep;
  document.getElementById("undo").addEventListener("click", undo);
  document.getElementById("redo").addEventListener("click", redo);
  document.addEventListener("keydown", onKey);
  showButtons();
}
