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
    // Clear previous Velmarind folders so re-running the script is safe
    for (var i = proj.items.length; i >= 1; i--) {
        var it = proj.items[i];
        if (it instanceof FolderItem &&
            (it.name === "Content Layout for Export" || it.name === "Design Content Here")) {
            it.remove();
        }
    }
    var exportFolder = proj.items.addFolder("Content Layout for Export");
    var designFolder = proj.items.addFolder("Design Content Here");
    // -- Screen: Arch --------------------------------------
    (function() {
        // Design Content Here - work in this comp
        var designName = "Arch_design";
        for (var i = proj.items.length; i >= 1; i--) {
            if (proj.items[i] instanceof CompItem && proj.items[i].name === designName) proj.items[i].remove();
        }
        var designComp = proj.items.addComp(designName, 2200, 1200, 1.0, 10, 50.0);
        designComp.bgColor = [0.04, 0.02, 0.08];
        designComp.addGuide(1, 2200 / 2);
        designComp.addGuide(0, 1200 / 2);
        (function() {
            var tl = designComp.layers.addText("Arch\n2200x1200px");
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(2200 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(35);
            tl.property("Position").setValue([2200/2, 1200/2]);
            tl.guideLayer = true;
        })();
        designComp.parentFolder = designFolder;
        var compName = "Arch";
        for (var i = proj.items.length; i >= 1; i--) {
            if (proj.items[i] instanceof CompItem && proj.items[i].name === compName) proj.items[i].remove();
        }
        var comp = proj.items.addComp(compName, 2200, 1200, 1.0, 10, 50.0);
        comp.bgColor = [0.05, 0.05, 0.05];
        comp.addGuide(1, 2200 / 2);
        comp.addGuide(0, 1200 / 2);
        (function() {
            var tl = comp.layers.addText("Arch\nROE Graphite\n2200x1200px");
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(2200 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(40);
            tl.property("Position").setValue([2200/2, 1200/2]);
            // Seen while designing, never rendered into the playback files
            tl.guideLayer = true;
        })();
        (function() {
            var sl = comp.layers.addShape(); sl.name = "Corner Arc: TR"; sl.label = 3;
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
            var sl = comp.layers.addShape(); sl.name = "Corner Arc Border: TR"; sl.label = 3;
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
            var sl = comp.layers.addShape(); sl.name = "Triangle: TL"; sl.label = 3;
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
            var sl = comp.layers.addShape(); sl.name = "Big Triangle: BL"; sl.label = 3;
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
            var sl = comp.layers.addShape(); sl.name = "Big Triangle: BR"; sl.label = 3;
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
                lyr.moveToEnd();
                lyr.property("Scale").setValue([100, 100]);
                lyr.property("Position").setValue([2200/2, 1200/2]);
            })();
            comp.parentFolder = exportFolder;
    })();
    app.endUndoGroup();
        alert("Velmarind: Created 2 composition(s) for 'Show: Main/Side'.\n\nDesign Content Here  \u2014  create your content in these comps.\nContent Layout for Export  \u2014  render these comps for LED playback.");
})();