// Draws the run report's timeline and event list from the trace embedded in the page.
(function () {
  "use strict";

  var data = JSON.parse(document.getElementById("trace-data").textContent);
  var events = data.events;
  var laneColours = {
    "VeskKit": "#4f6bd8", "Kit general stream": "#7c8ff0", "Kit UA stream": "#a07cf0",
    "GameAnalytics": "#2e9e6a", "Facebook": "#3b5bdb", "Adjust": "#e8590c",
    "Firebase": "#f2a200", "Notifications": "#c2255c", "Scenes": "#495057",
    "Screens": "#0c8599", "Design events": "#5c940d", "Coins": "#e0b000",
    "Preferences": "#868e96", "Other": "#adb5bd"
  };
  var state = { pxPerSecond: 40, selected: -1, sdk: "", name: "" };
  var marks = [];  // [event index, element]
  var rows = [];   // the event list's rows, by event index

  function byId(id) { return document.getElementById(id); }
  function element(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }
  function timeOf(event) { return typeof event.record.t === "number" ? event.record.t : 0; }
  function duration() {
    var last = 0;
    events.forEach(function (event) { last = Math.max(last, timeOf(event)); });
    return Math.max(last, 1);
  }

  function matches(event) {
    if (state.sdk === "(game)" && event.sdk !== "") return false;
    if (state.sdk !== "" && state.sdk !== "(game)" && event.sdk !== state.sdk) return false;
    if (state.name === "") return true;
    var needle = state.name.toLowerCase();
    return String(event.record.ev).toLowerCase().indexOf(needle) >= 0 ||
           String(event.name).toLowerCase().indexOf(needle) >= 0;
  }

  function fillControls() {
    var select = byId("filter-sdk");
    ["", "(game)"].concat(data.sdks).forEach(function (sdk) {
      var option = element("option", "", sdk === "" ? "all" : sdk);
      option.value = sdk;
      select.appendChild(option);
    });
    var known = {};
    events.forEach(function (event) {
      known[event.record.ev] = true;
      if (event.name) known[event.name] = true;
    });
    var list = byId("known-names");
    Object.keys(known).sort().forEach(function (name) {
      var option = element("option");
      option.value = name;
      list.appendChild(option);
    });
    select.addEventListener("change", function () { state.sdk = select.value; applyFilter(); });
    var input = byId("filter-name");
    input.addEventListener("input", function () { state.name = input.value.trim(); applyFilter(); });
    byId("zoom-in").addEventListener("click", function () { zoom(2); });
    byId("zoom-out").addEventListener("click", function () { zoom(0.5); });
  }

  function zoom(factor) {
    state.pxPerSecond = Math.min(2000, Math.max(0.5, state.pxPerSecond * factor));
    drawTimeline();
  }

  function drawTimeline() {
    var timeline = byId("timeline");
    timeline.textContent = "";
    marks = [];
    var width = Math.ceil(duration() * state.pxPerSecond) + 24;
    var axis = element("div", "lane");
    axis.appendChild(element("div", "lane-label", "t (s)"));
    var ticks = element("div", "lane-track axis");
    ticks.style.width = width + "px";
    var step = [0.1, 0.5, 1, 5, 10, 30, 60, 120, 300].find(function (s) {
      return s * state.pxPerSecond >= 60;
    }) || 600;
    for (var t = 0; t <= duration(); t += step) {
      var tick = element("div", "tick", String(Math.round(t * 10) / 10));
      tick.style.left = (t * state.pxPerSecond) + "px";
      ticks.appendChild(tick);
    }
    axis.appendChild(ticks);
    timeline.appendChild(axis);

    data.lanes.forEach(function (lane) {
      var row = element("div", "lane");
      var label = element("div", "lane-label", lane + " ");
      var count = element("span", "count");
      label.appendChild(count);
      row.appendChild(label);
      var track = element("div", "lane-track");
      track.style.width = width + "px";
      track.style.setProperty("--lane-colour", laneColours[lane] || "#888");
      // Marks closer than their width stack in up to four rows.
      var rowEnds = [-1e9, -1e9, -1e9, -1e9];
      var drawn = 0;
      events.forEach(function (event, index) {
        if (event.lanes.indexOf(lane) < 0) return;
        var x = timeOf(event) * state.pxPerSecond + 8;
        var level = 0;
        while (level < rowEnds.length - 1 && x - rowEnds[level] < 9) level++;
        rowEnds[level] = x;
        var mark = element("button", "mark");
        mark.type = "button";
        mark.style.left = x + "px";
        mark.style.top = (5 + level * 6) + "px";
        mark.title = event.record.ev + (event.name ? " " + event.name : "") + " @ " +
                     timeOf(event).toFixed(3) + " s";
        mark.dataset.index = String(index);
        mark.addEventListener("click", function () { select(index); });
        track.appendChild(mark);
        marks.push([index, mark]);
        drawn++;
      });
      count.textContent = "(" + drawn + ")";
      count.dataset.lane = lane;
      track.style.height = "30px";
      row.appendChild(track);
      timeline.appendChild(row);
    });
    applyFilter();
  }

  function drawEventList() {
    var body = document.querySelector("#events tbody");
    events.forEach(function (event, index) {
      var row = element("tr");
      [timeOf(event).toFixed(3), String(event.record.f), event.sdk, event.record.ev, event.name]
        .forEach(function (text) { row.appendChild(element("td", "", text)); });
      row.addEventListener("click", function () { select(index); });
      body.appendChild(row);
      rows.push(row);
    });
  }

  function applyFilter() {
    var shown = 0;
    events.forEach(function (event, index) {
      var visible = matches(event);
      if (visible) shown++;
      rows[index].classList.toggle("hidden", !visible);
    });
    marks.forEach(function (pair) {
      pair[1].classList.toggle("hidden", !matches(events[pair[0]]));
    });
    byId("shown-count").textContent = shown + " of " + events.length + " events";
    byId("shown-count").dataset.shown = String(shown);
  }

  function select(index) {
    state.selected = index;
    marks.forEach(function (pair) { pair[1].classList.toggle("selected", pair[0] === index); });
    rows.forEach(function (row, i) { row.classList.toggle("selected", i === index); });
    var details = byId("details");
    details.textContent = "";
    var event = events[index];
    var heading = element("p", "", event.record.ev + (event.name ? " " + event.name : "") +
                                  (event.sdk ? " (" + event.sdk + ")" : ""));
    heading.style.fontWeight = "bold";
    details.appendChild(heading);
    var table = element("table");
    table.id = "fields";
    Object.keys(event.record).forEach(function (key) {
      var value = event.record[key];
      var row = element("tr");
      row.appendChild(element("td", "", key));
      row.appendChild(element("td", "", typeof value === "string" ? value : JSON.stringify(value)));
      table.appendChild(row);
    });
    details.appendChild(table);
  }

  // The whole run fits the page's width at first; the buttons zoom from there.
  var room = byId("timeline").clientWidth - 172 - 40;
  state.pxPerSecond = Math.min(200, Math.max(2, (room > 200 ? room : 1100) / duration()));
  fillControls();
  drawEventList();
  drawTimeline();
  document.body.dataset.ready = "true";
})();
