// The tree file's values as the page reads and writes them: pure functions
// of plain JSON, with no page state and no document, so that node's test
// runner checks them without a browser.

export function isPlainObject(value) {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

// A child slot's value: a node of the module or one of the host's patterns.
export function isNode(value) {
  return isPlainObject(value) && "class" in value;
}
export function isPattern(value) {
  return isPlainObject(value) && "pattern" in value;
}

// A key as a JSON pointer spells it.
function pointerKey(key) {
  return String(key).replaceAll("~", "~0").replaceAll("/", "~1");
}

export function pointerOf(base, keys) {
  return base + keys.map((key) => "/" + pointerKey(key)).join("");
}

// A path in a tree rooted at a node, as a path in the page's tree, where
// that node lies at `pointer`.
export function relocated(path, pointer) {
  return path === "/shader" || path.startsWith("/shader/") ? pointer + path.slice("/shader".length) : path;
}

// The keys a JSON pointer spells, as the other functions take them: an
// index into an array that `object` holds on the way as a number.
export function keysOf(object, pointer) {
  const keys = [];
  let value = object;
  for (const spelled of pointer === "" ? [] : pointer.slice(1).split("/")) {
    const text = spelled.replaceAll("~1", "/").replaceAll("~0", "~");
    const key = Array.isArray(value) && /^\d+$/.test(text) ? Number(text) : text;
    keys.push(key);
    value = value !== null && typeof value === "object" ? value[key] : undefined;
  }
  return keys;
}

// The value at `keys`; undefined where a null or nothing stands.
export function getAt(object, keys) {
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
export function setAt(object, keys, value) {
  let holder = object;
  for (let index = 0; index < keys.length - 1; ++index) {
    const key = keys[index];
    const nextIsIndex = typeof keys[index + 1] === "number";
    if (holder[key] === null || typeof holder[key] !== "object") holder[key] = nextIsIndex ? [] : {};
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

// Whether two JSON values are the same, whatever the order of their keys.
export function sameValue(first, second) {
  if (first === second) return true;
  if (first === null || second === null || typeof first !== "object" || typeof second !== "object") return false;
  if (Array.isArray(first) !== Array.isArray(second)) return false;
  const keys = Object.keys(first);
  return keys.length === Object.keys(second).length &&
    keys.every((key) => Object.hasOwn(second, key) && sameValue(first[key], second[key]));
}

// The value a tree the server accepted gives at `pointer` of the page's
// tree, to take the place of one it refuses: undefined, which leaves the
// value out, where it gives none or where a node or pattern on the way is
// not the one the page's tree holds there.
export function acceptedValue(accepted, tree, pointer) {
  let was = accepted;
  let is = tree;
  for (const key of keysOf(tree, pointer)) {
    if (was === null || typeof was !== "object") return undefined;
    if ((isNode(is) && was.class !== is.class) || (isPattern(is) && !isPattern(was))) return undefined;
    was = was[key];
    is = is?.[key];
  }
  return was === null || was === undefined ? undefined : structuredClone(was);
}

// The text of a number field as the tree takes it. Text that is not a
// number goes to the server as it is, so that its message reaches the user.
export function parseNumber(text) {
  const trimmed = text.trim();
  if (trimmed === "") return undefined;
  const number = Number(trimmed);
  const looksNumeric = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(trimmed);
  return looksNumeric && Number.isFinite(number) ? number : trimmed;
}

export function formatNumber(value) {
  if (typeof value !== "number") return value === undefined ? "" : String(value);
  return String(Math.round(value * 1e6) / 1e6);
}

// The kinds a slot is read as, whether the description names one or several.
export function kindsRead(reads) {
  if (Array.isArray(reads)) return reads;
  return typeof reads === "string" && reads !== "" ? [reads] : [];
}

// The kind a node's swatch shows, of the kinds `wanted` (the chosen kind
// for the root, what the parent reads for a child) and those its class
// `offered`: colour where both have it, as it shows most; else the first
// kind wanted that the class gives; else the first it gives, as the parent
// gets nothing it asks for. `fallback` stands for a class the server does
// not list, read as nothing.
export function swatchKind(wanted, offered, fallback) {
  if (offered.length === 0) return wanted[0] ?? fallback;
  const given = wanted.filter((kind) => offered.includes(kind));
  return given.includes("colour") ? "colour" : given[0] ?? offered[0];
}

// The kind the page shows a tree in: the first of the tree's own kinds,
// else of its root set's, else the first its root's class offers.
export function treeKind(givenKinds, setKinds, offered) {
  const kinds = givenKinds ?? setKinds;
  return Array.isArray(kinds) && typeof kinds[0] === "string" ? kinds[0] : offered[0];
}

// Every node and pattern of the tree with its JSON pointer, parents first,
// in the order their slots come: what the form lays out.
export function treeLayout(root) {
  const laidOut = [];
  const walk = (value, pointer) => {
    if (isNode(value)) {
      laidOut.push({ value, pointer });
      walk(value.parameters, pointer + "/parameters");
    } else if (isPattern(value)) laidOut.push({ value, pointer });
    else if (Array.isArray(value)) value.forEach((member, index) => walk(member, `${pointer}/${index}`));
    else if (isPlainObject(value)) for (const [key, member] of Object.entries(value)) walk(member, pointerOf(pointer, [key]));
  };
  if (isNode(root)) walk(root, "/shader");
  return laidOut;
}

// Every node of the tree, parents first.
export function nodesOf(root) {
  return treeLayout(root).map(({ value }) => value).filter(isNode);
}

// What a child slot holds, as its menu names it.
export function childChoice(value) {
  if (value === undefined || value === null) return "none";
  if (isPattern(value)) return "pattern:" + value.pattern;
  if (isNode(value)) return "class:" + value.class;
  return "other";
}

// Parameters over a set's, as the tree reader lays them: a group takes only
// the fields it names, a list sets its first elements (null leaves one), and
// a child or any other value replaces what was there.
export function mergeParameters(base, over) {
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

// JSON indented by level, with a list of numbers (a colour, a vector) on one line.
export function formatJson(value, indent = "") {
  const inner = indent + "  ";
  if (Array.isArray(value)) {
    if (value.every((member) => member === null || typeof member !== "object"))
      return JSON.stringify(value).replaceAll(",", ", ");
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
