// Reads an After Effects script as ECMAScript 3 (acorn), then runs it `runs` times in one
// project made of small stand-ins for the After Effects objects it touches. Prints, as JSON,
// the project after each run: folders, compositions with their layers and every value set on
// them, the alerts, and any global the script left behind.
//   node run_in_mock.js <script.jsx> [runs]
'use strict';
const fs = require('fs');
const vm = require('vm');
let acorn;
try {
    acorn = require('acorn');
} catch (e) {
    acorn = require('/usr/share/nodejs/acorn');
}

const source = fs.readFileSync(process.argv[2], 'utf8');
const runs = Number(process.argv[3] || 2);
try {
    acorn.parse(source, {ecmaVersion: 3});
} catch (e) {
    console.log(JSON.stringify({parseError: String(e.message)}));
    process.exit(1);
}

// A property group or property: children by name, added children, values set.
function Prop(layer, path) {
    this.layer = layer;
    this.path = path;
    this.children = {};
    this.added = 0;
}
Prop.prototype.property = function (name) {
    if (!(name in this.children))
        this.children[name] = new Prop(this.layer, this.path + '/' + name);
    return this.children[name];
};
Prop.prototype.addProperty = function (name) {
    this.added += 1;
    return new Prop(this.layer, this.path + '/' + name + '#' + this.added);
};
Prop.prototype.setValue = function (value) {
    this.layer.values[this.path.slice(1)] = value;
};

function Layer(kind, source) {
    this.kind = kind;
    this.source = source;
    this.values = {};
    this.root = new Prop(this, '');
    if (kind === 'text') {
        const sourceText = this.root.property('Source Text');
        sourceText.value = {text: source};
    }
}
Layer.prototype.property = function (name) {
    return this.root.property(name);
};
Layer.prototype.moveToEnd = function () {};

function FolderItem(name) {
    this.name = name;
    this.parentFolder = null;
}
function CompItem(name, width, height, pixelAspect, duration, frameRate) {
    this.name = name;
    this.width = width;
    this.height = height;
    this.pixelAspect = pixelAspect;
    this.duration = duration;
    this.frameRate = frameRate;
    this.parentFolder = null;
    this.guides = [];
    this.layerList = [];
    const comp = this;
    this.layers = {
        add: function (item) {
            const layer = new Layer('comp', item.name);
            layer.sourceItem = item;
            comp.layerList.push(layer);
            return layer;
        },
        addText: function (text) {
            const layer = new Layer('text', text);
            comp.layerList.push(layer);
            return layer;
        },
        addShape: function () {
            const layer = new Layer('shape', null);
            comp.layerList.push(layer);
            return layer;
        },
    };
}
CompItem.prototype.addGuide = function (orientation, position) {
    this.guides.push([orientation, position]);
};
function Shape() {}

const items = [];
function removeItem(item) {
    const at = items.indexOf(item);
    if (at < 0)
        throw new Error('removed twice: ' + item.name);
    items.splice(at, 1);
    // A folder takes what it holds with it.
    items.filter(function (other) { return other.parentFolder === item; }).forEach(removeItem);
}
FolderItem.prototype.remove = function () { removeItem(this); };
CompItem.prototype.remove = function () { removeItem(this); };

const collection = new Proxy({}, {
    get: function (target, key) {
        if (key === 'length')
            return items.length;
        if (key === 'addFolder')
            return function (name) { const f = new FolderItem(name); items.push(f); return f; };
        if (key === 'addComp')
            return function (name, w, h, par, dur, fps) {
                const c = new CompItem(name, w, h, par, dur, fps);
                items.push(c);
                return c;
            };
        const index = Number(key);
        if (Number.isInteger(index) && index >= 1 && index <= items.length)
            return items[index - 1];
        return undefined;
    },
});

const alerts = [];
const project = {items: collection, bitsPerChannel: 8};
const sandbox = {
    app: {project: project},
    FolderItem: FolderItem,
    CompItem: CompItem,
    Shape: Shape,
    ParagraphJustification: {CENTER_JUSTIFY: 'center'},
    alert: function (message) { alerts.push(String(message)); },
};
const known = new Set(Object.keys(sandbox));
const context = vm.createContext(sandbox);

function describe(item) {
    if (item instanceof FolderItem)
        return {type: 'folder', name: item.name};
    return {
        type: 'comp',
        name: item.name,
        width: item.width,
        height: item.height,
        pixelAspect: item.pixelAspect,
        duration: item.duration,
        frameRate: item.frameRate,
        folder: item.parentFolder ? item.parentFolder.name : null,
        bgColor: item.bgColor,
        guides: item.guides,
        layers: item.layerList.map(function (layer) {
            return {kind: layer.kind, source: layer.source, name: layer.name, label: layer.label, values: layer.values,
                    sourceAlive: layer.sourceItem ? items.indexOf(layer.sourceItem) >= 0 : undefined};
        }),
    };
}

const states = [];
for (let run = 0; run < runs; ++run) {
    alerts.length = 0;
    let error = null;
    try {
        vm.runInContext(source, context, {filename: 'script.jsx'});
    } catch (e) {
        error = String(e && e.stack || e);
    }
    states.push({
        error: error,
        bitsPerChannel: project.bitsPerChannel,
        items: items.map(describe),
        alerts: alerts.slice(),
        globals: Object.keys(context).filter(function (k) { return !known.has(k); }),
    });
}
console.log(JSON.stringify({runs: states}));
