// The module's editor events: a part's control tells the server "this
// slider moved" (to the value the tree now gives its field) or "this row
// was chosen", and the page shows what the answer says. What a live
// instance keeps between events the server keeps, in the state each answer
// gives and the node's next event sends back.
import { clearError, showError, showGeneral } from "./messages.js";
import { errorOf, postJson } from "./server.js";
import { describedClass, stateOf } from "./state.js";
import { formatNumber, relocated } from "./tree.js";

// Whether a field's control is a popup of the module's editor, or a slider.
export function isPopup(field) {
  return Array.isArray(field.rows);
}
export function isSlider(field) {
  return Boolean(field.part) && !isPopup(field);
}

// The rows of a popup, as its menu lists them: by the words the server
// gives a row, else by its number; a row that sets nothing is none.
export function popupRows(field) {
  return field.rows.map(({ row, sets, label }) => ({ row, text: label ?? (sets ? `row ${row}` : `${row}: none`) }));
}

// Sends the event of `field`'s part for `node`, with the popup's `row`.
// Answers "applied" when the answer went into the tree, "refused" when the
// server named a fault, and nothing when a newer event of the node took
// over or the server did not answer.
export async function sendEvent(node, field, row) {
  const state = stateOf(node);
  const seq = ++state.events;
  const body = { tree: { shader: node }, part: field.part };
  if (row !== undefined) body.row = row;
  if (state.editor !== undefined) body.state = state.editor;
  const source = "event" + state.pointer;
  let answer;
  try {
    answer = await postJson(`/event?${new URLSearchParams({ slot: source })}`, JSON.stringify(body));
  } catch (failure) {
    showGeneral(`The server did not answer: ${failure.message}`);
    return undefined;
  }
  // 409: an event of this node that reached the server later took this
  // one's place before it began. Events race on their connections, so that
  // one may be older: the newest sent sends again. A newer event of the
  // node carries this one's edits too.
  if (answer.status === 409) return seq === state.events ? sendEvent(node, field, row) : undefined;
  if (seq !== state.events) return undefined;
  if (!answer.ok) {
    const { message, path } = await errorOf(answer);
    showError(source, relocated(path.replace(/^\/tree(?=\/)/, ""), state.pointer), message);
    return "refused";
  }
  const result = await answer.json();
  if (seq !== state.events) return undefined;
  clearError(source);
  applyAnswer(node, field, result);
  return "applied";
}

// What the event did: the values it set go into the tree, the derived ones
// are shown beside it, and the slider's span and the text parts' values
// beside the control that sent it.
function applyAnswer(node, field, { sets, derived, range, shows, state }) {
  const nodeState = stateOf(node);
  node.parameters ??= {};
  // In the order the class declares its fields, as the tree lists them.
  for (const { name } of describedClass(node.class).fields) if (name in sets) node.parameters[name] = sets[name];
  nodeState.derived = derived;
  nodeState.editor = state;
  const notes = [];
  if (range) {
    nodeState.ranges[field.name] = range;
    notes.push(`${field.part} range ${formatNumber(range[0] ?? "")} to ${formatNumber(range[1] ?? "")}`);
  }
  for (const [part, value] of Object.entries(shows)) notes.push(`${part} ${formatNumber(value)}`);
  nodeState.notes[field.name] = notes.join(", ");
}
