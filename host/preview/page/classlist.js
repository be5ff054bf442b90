// The classes at the left: each class's name opens its first set, each set
// its own; a search box above them keeps the classes whose name or field
// labels hold every word typed, each with the labels that matched.
import { element } from "./dom.js";
import { page } from "./state.js";
import { classMatch } from "./words.js";

// `open(className, setName)` opens a set.
export function listClasses(open) {
  const search = element("input", { type: "search", placeholder: "Search classes, fields",
    "aria-label": "Search the classes by name and by field" });
  const entries = page.catalogue.classes.map((described) => classEntry(described, open));
  const none = element("p", { class: "no-match", text: "No class matches." });
  const filter = () => {
    let shown = 0;
    for (const { described, item, matched } of entries) {
      const match = classMatch(described, search.value);
      item.hidden = match === null;
      matched.textContent = match?.fields.join(", ") ?? "";
      if (match) ++shown;
    }
    none.hidden = shown > 0;
  };
  search.addEventListener("input", filter);
  filter();
  document.getElementById("classes").replaceChildren(search, element("ul", {}, ...entries.map(({ item }) => item)), none);
}

function classEntry(described, open) {
  const { name, sets } = described;
  const title = element("button", { type: "button", class: "class-name", "data-class": name, text: name,
    title: `${name} as its first set, ${sets[0]}, shows it` });
  title.addEventListener("click", () => open(name, sets[0]));
  const buttons = sets.map((set) => {
    const button = element("button", { type: "button", "data-class": name, "data-set": set, text: set });
    button.addEventListener("click", () => open(name, set));
    return button;
  });
  const matched = element("span", { class: "matched" });
  const item = element("li", { "data-class": name }, title, ...buttons, matched);
  return { described, item, matched };
}
