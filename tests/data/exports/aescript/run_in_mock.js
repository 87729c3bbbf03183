// Reads an After Effects script as ECMAScript 3 (acorn), then runs it `runs` times in one
// project made of small stand-ins for the After Effects objects it touches. Prints, as JSON,
// the project after each run: folders, footage, compositions with their layers and every value
// set on them, the alerts, the undo groups, every addComp call, and any global the script left
// behind. The project may start with the user's own items, given as JSON
// ([{"type": "footage"|"folder"|"comp", "name": "...", "folder": "<name of its folder>"}]).
// Between runs the user may work in the project, and a later run may be another script:
// [{"beforeRun": 2, "layer": {"comp": "<composition>", "name": "..."}},
//  {"beforeRun": 2, "item": {<as an initial item>}}, {"beforeRun": 2, "script": "<other.jsx>"}].
// As After Effects does, addComp refuses a side outside 4 to 30,000 pixels.
//   node run_in_mock.js <script.jsx> [runs] [initial items] [user steps]
'use strict';
const fs = require('fs');
const vm = require('vm');
let acorn;
try {
    acorn = require('acorn');
} catch (e) {
    acorn = require('/usr/share/nodejs/acorn');
}

let source = '';
const runs = Number(process.argv[3] || 2);
const initialItems = JSON.parse(process.argv[4] || '[]');
const steps = JSON.parse(process.argv[5] || '[]');
function readScript(path) {
    source = fs.readFileSync(path, 'utf8');
    try {
        acorn.parse(source, {ecmaVersion: 3});
    } catch (e) {
        console.log(JSON.stringify({parseError: String(e.message)}));
        process.exit(1);
    }
}
readScript(process.argv[2]);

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
Layer.prototype.remove = function () {
    changed('remove layer ' + this.name);
    if (this.locked)
        throw new Error('After Effects error: the layer is locked');
    const list = this.containingComp.layerList;
    const at = list.indexOf(this);
    if (at < 0)
        throw new Error('layer removed twice: ' + this.name);
    list.splice(at, 1);
};

// What the script changes, and whether an undo group was open when it did.
const undo = {begun: [], ended: 0, depth: 0, changesOutside: [], nested: false};
function changed(what) {
    if (undo.depth < 1)
        undo.changesOutside.push(what);
}

function FolderItem(name) {
    this.name = name;
    this.parentFolder = null;
}
function FootageItem(name) {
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
    function added(layer) {
        changed('layer');
        layer.containingComp = comp;
        comp.layerList.push(layer);
        return layer;
    }
    this.layers = {
        add: function (item) {
            const layer = new Layer('comp', item.name);
            layer.sourceItem = item;
            return added(layer);
        },
        addText: function (text) { return added(new Layer('text', text)); },
        addShape: function () { return added(new Layer('shape', null)); },
        addSolid: function (name) {
            const layer = new Layer('solid', null);
            layer.name = name;
            return added(layer);
        },
    };
}
Object.defineProperty(CompItem.prototype, 'numLayers', {get: function () { return this.layerList.length; }});
CompItem.prototype.layer = function (index) {
    if (index < 1 || index > this.layerList.length)
        throw new Error('After Effects error: no layer ' + index);
    return this.layerList[index - 1];
};
CompItem.prototype.addGuide = function (orientation, position) {
    changed('guide');
    this.guides.push({orientationType: orientation, positionType: 0, position: position});
    return this.guides.length - 1;
};
function Shape() {}

const items = [];
function removeItem(item) {
    changed('remove ' + item.name);
    const at = items.indexOf(item);
    if (at < 0)
        throw new Error('removed twice: ' + item.name);
    items.splice(at, 1);
    // A folder takes what it holds with it.
    items.filter(function (other) { return other.parentFolder === item; }).forEach(removeItem);
}
FolderItem.prototype.remove = function () { removeItem(this); };
CompItem.prototype.remove = function () { removeItem(this); };
FootageItem.prototype.remove = function () { removeItem(this); };

function byName(name) {
    return items.filter(function (item) { return item.name === name; })[0] || null;
}
function addInitialItem(entry) {
    const kinds = {footage: FootageItem, folder: FolderItem, comp: CompItem};
    const item = entry.type === 'comp' ? new CompItem(entry.name, 100, 100, 1, 10, 30) : new kinds[entry.type](entry.name);
    item.parentFolder = entry.folder ? byName(entry.folder) : null;
    items.push(item);
}
initialItems.forEach(addInitialItem);

const addCompCalls = [];
function inRange(side) {
    return typeof side === 'number' && Math.floor(side) === side && side >= 4 && side <= 30000;
}

const collection = new Proxy({}, {
    get: function (target, key) {
        if (key === 'length')
            return items.length;
        if (key === 'addFolder')
            return function (name) { changed('addFolder'); const f = new FolderItem(name); items.push(f); return f; };
        if (key === 'addComp')
            return function (name, w, h, par, dur, fps) {
                changed('addComp');
                addCompCalls.push({name: name, width: w, height: h});
                if (!inRange(w) || !inRange(h))
                    throw new Error('After Effects error: composition size ' + w + ' x ' + h + ' out of range 4 to 30000');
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
const project = {
    items: collection,
    bits: 8,
    get bitsPerChannel() { return this.bits; },
    set bitsPerChannel(value) { changed('bitsPerChannel'); this.bits = value; },
};
const sandbox = {
    app: {
        project: project,
        beginUndoGroup: function (name) {
            if (undo.depth > 0)
                undo.nested = true;
            undo.depth += 1;
            undo.begun.push(String(name));
        },
        endUndoGroup: function () {
            undo.depth -= 1;
            undo.ended += 1;
        },
    },
    FolderItem: FolderItem,
    FootageItem: FootageItem,
    CompItem: CompItem,
    Shape: Shape,
    ParagraphJustification: {CENTER_JUSTIFY: 'center'},
    alert: function (message) { alerts.push(String(message)); },
};
const known = new Set(Object.keys(sandbox));
const context = vm.createContext(sandbox);

function describe(item) {
    if (item instanceof FolderItem)
        return {type: 'folder', name: item.name, folder: item.parentFolder ? item.parentFolder.name : null};
    if (item instanceof FootageItem)
        return {type: 'footage', name: item.name, folder: item.parentFolder ? item.parentFolder.name : null};
    return {
        type: 'comp',
        name: item.name,
        width: item.width,
        height: item.height,
        pixelAspect: item.pixelAspect,
        duration: item.duration,
        frameRate: item.frameRate,
        folder: item.parentFolder ? item.parentFolder.name : null,
        comment: item.comment,
        bgColor: item.bgColor,
        guides: item.guides.map(function (guide) { return [guide.orientationType, guide.position]; }),
        layers: item.layerList.map(function (layer) {
            return {kind: layer.kind, source: layer.source, name: layer.name, label: layer.label, values: layer.values,
                    comment: layer.comment, guideLayer: layer.guideLayer === true,
                    sourceAlive: layer.sourceItem ? items.indexOf(layer.sourceItem) >= 0 : undefined};
        }),
    };
}

// What the user does before a run, as After Effects' own commands do it.
function userStep(step) {
    if (step.script) {
        readScript(step.script);
    } else if (step.layer) {
        const comp = items.filter(function (item) {
            return item instanceof CompItem && item.name === step.layer.comp;
        })[0];
        if (!comp)
            throw new Error('no composition ' + step.layer.comp);
        comp.layers.addSolid(step.layer.name);
    } else if (step.item) {
        addInitialItem(step.item);
    }
}

const states = [];
for (let run = 0; run < runs; ++run) {
    steps.filter(function (step) { return step.beforeRun === run + 1; }).forEach(userStep);
    alerts.length = 0;
    addCompCalls.length = 0;
    undo.begun = [];
    undo.ended = 0;
    undo.depth = 0;
    undo.changesOutside = [];
    undo.nested = false;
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
        addCompCalls: addCompCalls.slice(),
        undo: {begun: undo.begun, ended: undo.ended, open: undo.depth, nested: undo.nested,
               changesOutside: undo.changesOutside},
        globals: Object.keys(context).filter(function (k) { return !known.has(k); }),
    });
}
console.log(JSON.stringify({runs: states}));
