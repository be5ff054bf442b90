// The preview page: builds a shader tree from the classes the server
// describes, edits it in a form and shows it rendered live.
//
// The tree the page holds is exactly the tree file it sends and downloads:
// the form reads every value it shows from it and writes every edit into it,
// so that what the page shows renders the same with `fennowick_render --tree`.
// A value the tree leaves out is the block's default, which the server lists
// with the class: its control shows it dimmed, as not set, until the user or
// the module sets it, and a reset button leaves a value out again.
//
// This module is the page as a whole: the tree opened, the choices above the
// form, the list of classes. The form (form.js) edits the tree, the pictures
// (pictures.js) follow it.
import { element } from "./dom.js";
import { updateForm } from "./form.js";
import { clearErrors, showGeneral } from "./messages.js";
import { kDefaultSize, renderMain, renderRoot, rerenderAll } from "./pictures.js";
import { countPending, fetchCatalogue, fetchSetTree, parseTreeText, tracked } from "./server.js";
import { resolveNode, setTreeOrNone } from "./sets.js";
import { describedClass, page } from "./state.js";
import { formatNumber, isNode, isPlainObject, parseNumber, treeKind } from "./tree.js";

// Shows a tree: a file opened, a set chosen. Its subject, kind and size
// become the page's; a root set gives them where the tree does not.
async function loadTree(given) {
  if (!isPlainObject(given)) throw new Error("a tree file is an object with \"shader\"");
  const root = given.shader;
  const setTree = (isNode(root) && typeof root.set === "string" && (await setTreeOrNone(root.class, root.set))) || {};
  const shader = await resolveNode(structuredClone(given.shader));
  const tree = { ...structuredClone(given), shader };
  tree.subject = given.subject ?? setTree.subject ?? page.catalogue.subjects[0];
  page.kind = treeKind(given.kinds, setTree.kinds, offeredKinds(shader));
  tree.kinds = [page.kind];
  tree.size = given.size ?? setTree.size ?? kDefaultSize;
  page.tree = tree;
  page.pinned = null;
  clearErrors();
  showTopChoices();
  updateForm();
  rerenderAll();
}

// The kinds the root's class offers; every kind for a class the server does not list.
function offeredKinds(root) {
  return describedClass(root?.class)?.kinds ?? page.catalogue.kinds;
}

function showTopChoices() {
  const kind = document.getElementById("kind");
  const offered = offeredKinds(page.tree.shader);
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
  return tracked(async () => {
    try {
      await loadTree(await fetchSetTree(className, setName));
    } catch (failure) {
      showGeneral(`${className} ${setName}: ${failure.message}`);
    }
  });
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

// A change of the tree's own values above the form.
function changeTree(change, render) {
  change(page.tree);
  updateForm();
  render();
}

function wireTopChoices() {
  document.getElementById("kind").addEventListener("change", (event) => {
    page.kind = event.target.value;
    changeTree((tree) => (tree.kinds = [page.kind]), renderRoot);
  });
  document.getElementById("subject").addEventListener("change", (event) => {
    changeTree((tree) => (tree.subject = event.target.value), rerenderAll);
  });
  document.getElementById("size").addEventListener("change", (event) => {
    changeTree((tree) => (tree.size = parseNumber(event.target.value)), () => renderMain(false));
  });
  document.getElementById("open-tree").addEventListener("change", (event) => {
    const [file] = event.target.files;
    if (file) openFile(file);
    event.target.value = "";
  });
  document.getElementById("tree-form").addEventListener("open-set", (event) => {
    openSet(event.detail.className, event.detail.setName);
  });
}

async function start() {
  try {
    page.catalogue = await fetchCatalogue();
  } catch (failure) {
    showGeneral(failure.message);
    return;
  }
  for (const described of page.catalogue.classes) page.classes.set(described.name, described);
  fillMenu(document.getElementById("kind"), page.catalogue.kinds);
  fillMenu(document.getElementById("subject"), page.catalogue.subjects);
  listClasses();
  wireTopChoices();
  const first = page.catalogue.classes[0];
  if (first) await openSet(first.name, first.sets[0]);
}

tracked(start);
