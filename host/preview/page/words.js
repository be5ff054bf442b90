// A class's fields in words, as the server describes them: each field's
// label, one line of help, its unit and its editor range, and finding a
// class by its name or its fields' labels. Pure functions of the
// descriptions, with no page state and no document, so that node's test
// runner checks them without a browser.
//
// A description may lack any of these words: a field then shows its name,
// no help and no unit.

// The words a field shows: its own, else those of `inherited` (an array's
// element takes its array's), else its name as its label.
export function wordsOf(field, inherited = {}) {
  const given = (key) => (typeof field[key] === "string" && field[key] !== "" ? field[key] : undefined);
  return {
    label: given("label") ?? inherited.label ?? field.name,
    help: given("help") ?? inherited.help ?? "",
    unit: given("unit") ?? inherited.unit ?? "",
  };
}

// How a unit shows beside its number.
const kUnitSymbols = new Map([
  ["degrees", "°"],
  ["percent", "%"],
  ["kelvin", "K"],
  ["nanometres", "nm"],
  ["scene units", "units"],
]);

export function unitSymbol(unit) {
  return kUnitSymbols.get(unit) ?? unit;
}

// The label of an array's element: counted from 1, as a person counts; an
// element of an element names both counts.
export function elementLabel(label, index, ofAnElement) {
  return ofAnElement ? `${label}, ${index + 1}` : `${label} ${index + 1}`;
}

// A field's editor range as {min, max, soft}, whether the description gives
// it as [min, max] or as an object; undefined where it gives none. A soft
// range is only the slider's usual span, not a limit of the class.
export function editorRange(field) {
  const range = field.range;
  if (Array.isArray(range) && range.length === 2) return { min: range[0], max: range[1], soft: false };
  if (range !== null && typeof range === "object" && "min" in range && "max" in range)
    return { min: range.min, max: range.max, soft: range.soft === true };
  return undefined;
}

// A slider's span over a range: a soft range grows to take in the value
// shown, so that a value past it still shows where it lies.
export function sliderSpan(range, value) {
  if (!range.soft || typeof value !== "number") return [range.min, range.max];
  return [Math.min(range.min, value), Math.max(range.max, value)];
}

// ---------------------------------------------------------------------------
// Finding a class

// Every label of the fields, groups' members and arrays' elements included.
export function fieldLabels(fields) {
  const labels = [];
  const collect = (field, inherited) => {
    const words = wordsOf(field, inherited);
    if (field.type === "array") collect(field.element, words);
    else labels.push(words.label);
    for (const member of field.fields ?? []) collect(member);
  };
  for (const field of fields) collect(field);
  return [...new Set(labels)];
}

// The words of a search, each of which a class must match.
export function searchWords(query) {
  return query.toLowerCase().split(/\s+/).filter(Boolean);
}

// Whether a class matches a search: each of its words is part of the
// class's name or of one of its fields' labels. Answers null when it does
// not, else the labels that hold one of the words not in the name, to show
// why the class is listed.
export function classMatch(described, query) {
  const words = searchWords(query);
  const name = described.name.toLowerCase();
  const labels = fieldLabels(described.fields ?? []);
  const inLabel = (word) => labels.filter((label) => label.toLowerCase().includes(word));
  if (!words.every((word) => name.includes(word) || inLabel(word).length > 0)) return null;
  const shown = words.filter((word) => !name.includes(word)).flatMap(inLabel);
  return { fields: [...new Set(shown)] };
}
