// Shows the program's tree and fetches it again every 2.5 seconds.
jQuery(function ($) {
  "use strict";

  const refreshMs = 2500;
  const openAtFirst = ["root", "reader", "antenna"];
  const openedByUser = new Map();
  const container = $("#treeView");
  let nodes = [];
  let shownDocument = null;

  // A node's id is its path of names, so that it is known again in the next document.
  function nodesIn(parent, parentId) {
    const occurrences = new Map();
    return $(parent).children("item").toArray().map(function (item) {
      const type = item.getAttribute("rel");
      const text = item.firstElementChild.textContent;
      const occurrence = occurrences.get(text) || 0;
      occurrences.set(text, occurrence + 1);
      const id = parentId + "-" + text.replace(/[^A-Za-z0-9]/g, (c) => "_" + c.charCodeAt(0) + "_") + "-" + occurrence;
      const opened = openedByUser.has(id) ? openedByUser.get(id) : openAtFirst.includes(type);
      return { id, type, text, state: { opened }, children: nodesIn(item, id) };
    });
  }

  function type(name, validChildren) {
    return { icon: "icons/" + name + ".png", valid_children: validChildren };
  }

  container.jstree({
    plugins: ["types"],
    core: {
      data: (node, deliver) => deliver(nodes),
      force_text: true, // names come from readers and tags
      animation: 0,
      worker: false,
      themes: { name: "default", dots: true, icons: true }
    },
    types: {
      "#": { valid_children: ["root", "reader", "antenna", "tag", "info"] },
      root: type("root", ["reader"]),
      reader: type("reader", ["antenna", "tag"]),
      antenna: type("antenna", ["tag"]),
      tag: type("tag", ["info"]),
      info: type("info", ["info"]),
      default: { icon: false, valid_children: ["default"] }
    }
  });
  container.on("open_node.jstree close_node.jstree", function (event, data) {
    openedByUser.set(data.node.id, event.type === "open_node");
  });

  function show(text) {
    const xml = new DOMParser().parseFromString(text, "text/xml");
    if (text === shownDocument || xml.documentElement.nodeName !== "root" || xml.querySelector("parsererror"))
      return;
    shownDocument = text;
    nodes = nodesIn(xml.documentElement, "node");
    container.jstree(true).refresh(true);
  }

  // While the program is away, the last tree stays.
  function refresh() {
    fetch("_xml_data.xml", { cache: "no-store" })
      .then((reply) => reply.text())
      .then(show, () => {})
      .finally(() => setTimeout(refresh, refreshMs));
  }
  refresh();
});
