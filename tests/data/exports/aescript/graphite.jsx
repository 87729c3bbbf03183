// Velmarind - After Effects Composition Generator
// Project: Show: Main/Side
// Generated: 2026-03-07
// Run via: File > Scripts > Run Script File...
//
// ==================================================================
//  EXPORT SETTINGS - Optimised for Millumin on Mac
// ------------------------------------------------------------------
//  PROJECT SETTINGS  (After Effects)
//    Color Depth:      32-bit float  <- set BEFORE compositing
//                      File > Project Settings > Color > Depth: 32 bits per channel
//                      Ensures all blending, effects, and gradients use full precision.
//
//  RENDER QUEUE  (After Effects)
//    Render Settings:  Best Settings  |  Frame Rate: match screen Hz
//    Output Module:    QuickTime > Format Options
//      Codec:          Apple ProRes 422 HQ   <- standard (no alpha needed)
//                      Apple ProRes 4444     <- only if content has alpha/transparency
//      Color Depth:    Millions of Colors+   (32-bit internal -> 10-bit ProRes output)
//      Spatial Quality: Best
//    Color Space:      sRGB IEC61966-2.1
//    File Name:        [CompName]_[W]x[H].mov
//
//  MILLUMIN PLAYBACK
//    ProRes 422 HQ - standard; real-time playback on Apple Silicon
//    ProRes 4444   - only when alpha channel is required
//    HAP Q         - GPU path for complex multi-layer scenes
//    10-bit output - Millumin > Preferences > Display
//    Comp size     - match canvas resolution from Velmarind
// ==================================================================
//
// +- "Content Layout for Export" folder ---------------------------------------+
// |  Native-resolution compositions ready for LED output.                      |
// |  * One comp per screen (with panel grid guides)                             |
// |  * One combined master per group (screens at their pixel-space positions)  |
// +-----------------------------------------------------------------------------+
//
(function() {
    // One undo group: Edit > Undo takes the whole run back
    app.beginUndoGroup("Velmarind");
    var proj = app.project;
    // Set project to 32-bit float for full-precision compositing and gradient quality
    proj.bitsPerChannel = 32;
    // Running the script again keeps what designers made: its folders and compositions are
    // reused, and only the layers it made itself (marked in their comments) are replaced.
    var scriptComment = "Made by the Velmarind script";
    var scriptLayerComment = "Velmarind: replaced when the script runs again";
    function scriptFolder(name) {
        for (var i = 1; i <= proj.items.length; i++) {
            if (proj.items[i] instanceof FolderItem && proj.items[i].name === name) return proj.items[i];
        }
        return proj.items.addFolder(name);
    }
    var exportFolder = scriptFolder("Content Layout for Export");
    var designFolder = scriptFolder("Design Content Here");
    // The composition of this name that an earlier run made (marked, or filed in the script's
    // folders), fitted to the new canvas, with the designer's layers and timeline kept and the
    // script's own layers taken out; a new one when there is none. Another composition of the
    // name is the user's own and stays as it is.
    function scriptComp(name, width, height, pixelAspect, duration, frameRate) {
        for (var i = 1; i <= proj.items.length; i++) {
            var it = proj.items[i];
            if (it instanceof CompItem && it.name === name && (it.comment === scriptComment ||
                it.parentFolder === exportFolder || it.parentFolder === designFolder)) {
                it.width = width;
                it.height = height;
                it.pixelAspect = pixelAspect;
                it.frameRate = frameRate;
                for (var j = it.numLayers; j >= 1; j--) {
                    var layer = it.layer(j);
                    if (layer.comment === scriptLayerComment) {
                        layer.locked = false;
                        layer.remove();
                    }
                }
                return it;
            }
        }
        var comp = proj.items.addComp(name, width, height, pixelAspect, duration, frameRate);
        comp.comment = scriptComment;
        return comp;
    }
    // A guide the composition does not have yet, so that runs do not pile them up.
    function addGuide(comp, orientation, position) {
        for (var i = 0; i < comp.guides.length; i++) {
            if (comp.guides[i].orientationType == orientation && comp.guides[i].position == position) return;
        }
        comp.addGuide(orientation, position);
    }
    // -- Screen: Arch --------------------------------------
    (function() {
        // Design Content Here - work in this comp
        var designName = "Arch_design";
        var designComp = scriptComp(designName, 2200, 1200, 1.0, 10, 50.0);
        designComp.bgColor = [0.04, 0.02, 0.08];
        addGuide(designComp, 1, 2200 / 2);
        addGuide(designComp, 0, 1200 / 2);
        (function() {
            var tl = designComp.layers.addText("Arch\n2200x1200px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(2200 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(35);
            tl.property("Position").setValue([2200/2, 1200/2]);
            tl.guideLayer = true;
        })();
        designComp.parentFolder = designFolder;
        var compName = "Arch";
        var comp = scriptComp(compName, 2200, 1200, 1.0, 10, 50.0);
        comp.bgColor = [0.05, 0.05, 0.05];
        addGuide(comp, 1, 2200 / 2);
        addGuide(comp, 0, 1200 / 2);
        (function() {
            var tl = comp.layers.addText("Arch\nROE Graphite\n2200x1200px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(2200 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(40);
            tl.property("Position").setValue([2200/2, 1200/2]);
            // Seen while designing, never rendered into the playback files
            tl.guideLayer = true;
        })();
        (function() {
            var sl = comp.layers.addShape(); sl.name = "Corner Arc: TR"; sl.label = 3; sl.comment = scriptLayerComment;
            var grp = sl.property("ADBE Root Vectors Group").addProperty("ADBE Vector Group");
            var vecs = grp.property("ADBE Vectors Group");
            var ps = vecs.addProperty("ADBE Vector Shape - Group");
            var sh = new Shape(); sh.vertices = [[1820,-50],[1628,-50],[1646.8193,-49.0755],[1665.4573,-46.3108],[1683.7347,-41.7325],[1701.4752,-35.3849],[1718.5082,-27.3289],[1734.6695,-17.6422],[1749.8035,-6.418],[1763.7645,6.2355],[1776.418,20.1965],[1787.6422,35.3305],[1797.3289,51.4918],[1805.3849,68.5248],[1811.7325,86.2653],[1816.3108,104.5427],[1819.0755,123.1807],[1820,142]]; sh.inTangents = [[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]; sh.outTangents = [[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0],[0,0]]; sh.closed = true;
            ps.property("ADBE Vector Shape").setValue(sh);
            var fill = vecs.addProperty("ADBE Vector Graphic - Fill");
            fill.property("ADBE Vector Fill Color").setValue([0,0,0,1]);
            sl.property("ADBE Transform Group").property("ADBE Anchor Point").setValue([0,0]);
            sl.property("ADBE Transform Group").property("ADBE Position").setValue([0,0]);
        })();
        (function() {
            var sl = comp.layers.addShape(); sl.name = "Corner Arc Border: TR"; sl.label = 3; sl.comment = scriptLayerComment;
            var grp = sl.property("ADBE Root Vectors Group").addProperty("ADBE Vector Group");
            var vecs = grp.property("ADBE Vectors Group");
            var ps = vecs.addProperty("ADBE Vector Shape - Group");
            var sh = new Shape(); sh.vertices = [[1628,-50],[1820,142]]; sh.inTangents = [[0,0],[0,0]]; sh.outTangents = [[0,0],[0,0]]; sh.closed = false;
            ps.property("ADBE Vector Shape").setValue(sh);
            var fill = vecs.addProperty("ADBE Vector Graphic - Fill");
            fill.property("ADBE Vector Fill Color").setValue([0,0,0,1]);
            sl.property("ADBE Transform Group").property("ADBE Anchor Point").setValue([0,0]);
            sl.property("ADBE Transform Group").property("ADBE Position").setValue([0,0]);
        })();
        (function() {
            var sl = comp.layers.addShape(); sl.name = "Triangle: TL"; sl.label = 3; sl.comment = scriptLayerComment;
            var grp = sl.property("ADBE Root Vectors Group").addProperty("ADBE Vector Group");
            var vecs = grp.property("ADBE Vectors Group");
            var ps = vecs.addProperty("ADBE Vector Shape - Group");
            var sh = new Shape(); sh.vertices = [[-100,-50],[92,-50],[-100,142]]; sh.inTangents = [[0,0],[0,0],[0,0]]; sh.outTangents = [[0,0],[0,0],[0,0]]; sh.closed = true;
            ps.property("ADBE Vector Shape").setValue(sh);
            var fill = vecs.addProperty("ADBE Vector Graphic - Fill");
            fill.property("ADBE Vector Fill Color").setValue([0,0,0,1]);
            sl.property("ADBE Transform Group").property("ADBE Anchor Point").setValue([0,0]);
            sl.property("ADBE Transform Group").property("ADBE Position").setValue([0,0]);
        })();
        (function() {
            var sl = comp.layers.addShape(); sl.name = "Big Triangle: BL"; sl.label = 3; sl.comment = scriptLayerComment;
            var grp = sl.property("ADBE Root Vectors Group").addProperty("ADBE Vector Group");
            var vecs = grp.property("ADBE Vectors Group");
            var ps = vecs.addProperty("ADBE Vector Shape - Group");
            var sh = new Shape(); sh.vertices = [[-100,718],[-100,1102],[92,1102]]; sh.inTangents = [[0,0],[0,0],[0,0]]; sh.outTangents = [[0,0],[0,0],[0,0]]; sh.closed = true;
            ps.property("ADBE Vector Shape").setValue(sh);
            var fill = vecs.addProperty("ADBE Vector Graphic - Fill");
            fill.property("ADBE Vector Fill Color").setValue([0,0,0,1]);
            sl.property("ADBE Transform Group").property("ADBE Anchor Point").setValue([0,0]);
            sl.property("ADBE Transform Group").property("ADBE Position").setValue([0,0]);
        })();
        (function() {
            var sl = comp.layers.addShape(); sl.name = "Big Triangle: BR"; sl.label = 3; sl.comment = scriptLayerComment;
            var grp = sl.property("ADBE Root Vectors Group").addProperty("ADBE Vector Group");
            var vecs = grp.property("ADBE Vectors Group");
            var ps = vecs.addProperty("ADBE Vector Shape - Group");
            var sh = new Shape(); sh.vertices = [[1820,718],[1628,1102],[1820,1102]]; sh.inTangents = [[0,0],[0,0],[0,0]]; sh.outTangents = [[0,0],[0,0],[0,0]]; sh.closed = true;
            ps.property("ADBE Vector Shape").setValue(sh);
            var fill = vecs.addProperty("ADBE Vector Graphic - Fill");
            fill.property("ADBE Vector Fill Color").setValue([0,0,0,1]);
            sl.property("ADBE Transform Group").property("ADBE Anchor Point").setValue([0,0]);
            sl.property("ADBE Transform Group").property("ADBE Position").setValue([0,0]);
        })();
            // Link design comp -> export comp (1:1, same resolution)
            (function() {
                var lyr = comp.layers.add(designComp);
                lyr.comment = scriptLayerComment;
                lyr.moveToEnd();
                lyr.property("Scale").setValue([100, 100]);
                lyr.property("Position").setValue([2200/2, 1200/2]);
            })();
            comp.parentFolder = exportFolder;
    })();
    app.endUndoGroup();
        alert("Velmarind: Created 2 composition(s) for 'Show: Main/Side'.\n\nDesign Content Here  \u2014  create your content in these comps.\nContent Layout for Export  \u2014  render these comps for LED playback.");
})();