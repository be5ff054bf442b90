// Talking to the preview server: its routes, its errors, and a count of the
// work in flight that a test waits on.

let pending = 0;

// Counts a piece of work while it runs, answers read and shown included, so
// that a test knows when the page has settled.
export function countPending(step) {
  pending += step;
  document.body.dataset.pending = pending;
}

export async function tracked(work) {
  countPending(1);
  try {
    return await work();
  } finally {
    countPending(-1);
  }
}

export function postJson(url, text) {
  return fetch(url, { method: "POST", headers: { "Content-Type": "application/json" }, body: text });
}

// The error an answer carries, whatever its body: its message (with the
// line and column of text that is not JSON) and the JSON pointer at fault.
export async function errorOf(answer) {
  try {
    const body = await answer.json();
    const place = body.line ? `${body.line}:${body.column}: ` : "";
    return { message: place + (body.error ?? `${answer.status} ${answer.statusText}`), path: body.path ?? "" };
  } catch {
    return { message: `${answer.status} ${answer.statusText}`, path: "" };
  }
}

// GET /classes: what the page builds its forms from.
export async function fetchCatalogue() {
  const answer = await fetch("/classes");
  if (!answer.ok) throw new Error(`The server's classes: ${(await errorOf(answer)).message}`);
  return answer.json();
}

// GET /tree: a set's tree file.
export async function fetchSetTree(className, setName) {
  const query = new URLSearchParams({ class: className, set: setName });
  const answer = await fetch(`/tree?${query}`);
  if (!answer.ok) throw new Error((await errorOf(answer)).message);
  return answer.json();
}

// POST /render of the tree's text, for the server's slot `slot`, if any.
export function postRender(text, kind, size, slot) {
  const query = new URLSearchParams({ kind, size: String(size), ...(slot ? { slot } : {}) });
  return postJson(`/render?${query}`, text);
}

// A tree file's JSON. Text that is not JSON goes to the server, whose message
// names the line and column as the renderer does.
export async function parseTreeText(text) {
  try {
    return JSON.parse(text);
  } catch (failure) {
    const answer = await postJson("/render?size=8", text);
    throw new Error(answer.ok ? failure.message : (await errorOf(answer)).message);
  }
}
