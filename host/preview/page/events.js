// The module's editor events (Fresnel's parts): what a part's control sends
// the server, and what the page takes back into the tree and the node's state.
import { clearError, showError, showGeneral } from "./messages.js";
import { errorOf, postJson } from "./server.js";
import { describedClass, stateOf } from "./state.js";
import { formatNumber, relocated } from "./tree.js";

// The message a popup part sends when a row is chosen.
export const kPopupChosen = 5;
// Fresnel's material preset popups: rows 0 to 30 are materials, 31 is none.
// The host labels the rows; the module only knows them by number.
const kPresetRows = 32;
const kNoPreset = 31;

// The rows of a popup part, as its menu lists them.
export function popupRows() {
  return Array.from({ length: kPresetRows }, (_, row) => ({ row, text: row === kNoPreset ? `${row}: none` : `row ${row}` }));
}

// Sends the event of `field`'s part for `node`, with the popup's `row`.
// Answers "applied" when the answer went into the tree, "refused" when the
// server named a fault, and nothing when a newer event of the node took
// over or the server did not answer.
export async function sendEvent(node, field, row) {
  const state = stateOf(node);
  const seq = ++state.events;
  const message = field.message;
  const sent = withBases(node.parameters ?? {}, state.bases, field.part);
  const body = { tree: { shader: { ...node, parameters: sent } }, part: field.part, message };
  if (row !== undefined) body.row = row;
  let answer;
  try {
    answer = await postJson("/event", JSON.stringify(body));
  } catch (failure) {
    showGeneral(`The server did not answer: ${failure.message}`);
    return undefined;
  }
  // A newer event of this node carries this one's edits too.
  if (seq !== state.events) return undefined;
  const source = "event" + state.pointer;
  if (!answer.ok) {
    const { message: text, path } = await errorOf(answer);
    showError(source, relocated(path.replace(/^\/tree(?=\/)/, ""), state.pointer), text);
    return "refused";
  }
  const result = await answer.json();
  if (seq !== state.events) return undefined;
  clearError(source);
  applyParameters(node, field, sent, result.parameters ?? {});
  applyCalls(node, field, result.calls ?? []);
  return "applied";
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
function applyParameters(node, source, sent, parameters) {
  const state = stateOf(node);
  const slider = source.message !== kPopupChosen;
  if (!slider) state.bases = {};
  node.parameters ??= {};
  for (const field of describedClass(node.class).fields) {
    const value = parameters[field.name];
    if (value === undefined || holdsChild(field)) continue;
    if (field.derived) state.derived[field.name] = value;
    else if (slider && field.part) continue;
    else if (field.name in sent && sameValue(sent[field.name], value)) continue;
    else {
      if (slider) state.bases[field.name] ??= { value: sent[field.name], part: source.part };
      node.parameters[field.name] = value;
    }
  }
}

// A value the user types becomes its own base, and the slider that drove
// it starts again from nothing, as the module does on the host.
export function forgetBase(node, name) {
  const state = stateOf(node);
  const base = state.bases[name];
  if (!base) return;
  delete state.bases[name];
  const slider = describedClass(node.class).fields.find((field) => field.part === base.part);
  if (slider) node.parameters[slider.name] = 0;
}

// What the module did to the editor's parts: a slider's new range, a text
// part's value. A text part has no field of its own, so its value is shown
// beside the control that sent the event.
function applyCalls(node, source, calls) {
  const state = stateOf(node);
  const textParts = describedClass(node.class).textParts ?? [];
  const notes = new Map(); // part -> what it shows, the last call's
  for (const call of calls) {
    if (call.operation === "SetAttribute" && (call.attribute === "MinV" || call.attribute === "MAxV")) {
      const range = (state.ranges[call.part] ??= [undefined, undefined]);
      range[call.attribute === "MinV" ? 0 : 1] = call.value;
      notes.set(call.part, `range ${formatNumber(range[0] ?? "")} to ${formatNumber(range[1] ?? "")}`);
    } else if (call.operation === "SetValue" && textParts.includes(call.part)) {
      notes.set(call.part, formatNumber(call.value));
    }
  }
  state.notes[source.name] = [...notes].map(([part, note]) => `${part} ${note}`).join(", ");
}
