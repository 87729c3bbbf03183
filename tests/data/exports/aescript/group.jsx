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
    // -- Combined Group: Main Wall --------------------------------------
    (function() {
        // Design Content Here - Main Wall (4096x2160px canvas)
        var designName = "Main Wall_design";
        var designComp = scriptComp(designName, 4096, 2160, 1.0, 10, 60.0);
        designComp.bgColor = [0.04, 0.02, 0.08];
        addGuide(designComp, 1, 4096 / 2);
        addGuide(designComp, 0, 2160 / 2);
        designComp.parentFolder = designFolder;
        // Region for Left in design comp
        addGuide(designComp, 1, 0);
        addGuide(designComp, 1, 1792);
        addGuide(designComp, 0, 0);
        addGuide(designComp, 0, 540);
        (function() {
            // Visible screen region rectangle
            var sl = designComp.layers.addShape();
            sl.comment = scriptLayerComment;
            sl.name = "SCREEN: Left";
            var rv = sl.property("ADBE Root Vectors Group");
            var grp = rv.addProperty("ADBE Vector Group");
            grp.name = "Region";
            var cts = grp.property("ADBE Vectors Group");
            var rect = cts.addProperty("ADBE Vector Shape - Rect");
            rect.property("ADBE Vector Rect Size").setValue([1792, 540]);
            rect.property("ADBE Vector Rect Position").setValue([-1152, -810]);
            var stroke = cts.addProperty("ADBE Vector Graphic - Stroke");
            stroke.property("ADBE Vector Stroke Color").setValue([0.20, 0.78, 1.00, 1.0]);
            stroke.property("ADBE Vector Stroke Width").setValue(13);
            var fill = cts.addProperty("ADBE Vector Graphic - Fill");
            fill.property("ADBE Vector Fill Color").setValue([0.20, 0.78, 1.00, 0.07]);
            sl.moveToEnd();
            sl.property("Opacity").setValue(80);
            sl.guideLayer = true;
        })();
        (function() {
            var tl = designComp.layers.addText("Left\n1792x540px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(2160 / 18));
            td.fillColor = [0.20, 0.78, 1.00];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(65);
            tl.property("Position").setValue([896, 270]);
            tl.guideLayer = true;
        })();
        // Region for Right in design comp
        addGuide(designComp, 1, 1920);
        addGuide(designComp, 1, 3840);
        addGuide(designComp, 0, 0);
        addGuide(designComp, 0, 1080);
        (function() {
            // Visible screen region rectangle
            var sl = designComp.layers.addShape();
            sl.comment = scriptLayerComment;
            sl.name = "SCREEN: Right";
            var rv = sl.property("ADBE Root Vectors Group");
            var grp = rv.addProperty("ADBE Vector Group");
            grp.name = "Region";
            var cts = grp.property("ADBE Vectors Group");
            var rect = cts.addProperty("ADBE Vector Shape - Rect");
            rect.property("ADBE Vector Rect Size").setValue([1920, 1080]);
            rect.property("ADBE Vector Rect Position").setValue([832, -540]);
            var stroke = cts.addProperty("ADBE Vector Graphic - Stroke");
            stroke.property("ADBE Vector Stroke Color").setValue([1.00, 0.58, 0.08, 1.0]);
            stroke.property("ADBE Vector Stroke Width").setValue(13);
            var fill = cts.addProperty("ADBE Vector Graphic - Fill");
            fill.property("ADBE Vector Fill Color").setValue([1.00, 0.58, 0.08, 0.07]);
            sl.moveToEnd();
            sl.property("Opacity").setValue(80);
            sl.guideLayer = true;
        })();
        (function() {
            var tl = designComp.layers.addText("Right\n1920x1080px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(2160 / 18));
            td.fillColor = [1.00, 0.58, 0.08];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(65);
            tl.property("Position").setValue([2880, 540]);
            tl.guideLayer = true;
        })();
        var wallComp0Name = "Left";
        var wallComp0 = scriptComp(wallComp0Name, 1792, 540, 1.0, 10, 60.0);
        wallComp0.bgColor = [0.05, 0.05, 0.05];
        addGuide(wallComp0, 1, 1792 / 2);
        addGuide(wallComp0, 0, 540 / 2);
        (function() {
            var tl = wallComp0.layers.addText("Left\n\n1792x540px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(1792 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(40);
            tl.property("Position").setValue([1792/2, 540/2]);
            // Seen while designing, never rendered into the playback files
            tl.guideLayer = true;
        })();
        // Link design comp -> Left export comp
        // native 1792x540  |  group position x=0 y=0  |  scale 100%
        (function() {
            var lyr = wallComp0.layers.add(designComp);
            lyr.comment = scriptLayerComment;
            lyr.moveToEnd();
            lyr.property("Scale").setValue([100.0000, 100.0000]);
            lyr.property("Position").setValue([2048.00, 1080.00]);
        })();
                wallComp0.parentFolder = exportFolder;
        var wallComp1Name = "Right";
        var wallComp1 = scriptComp(wallComp1Name, 1920, 1080, 1.0, 10, 60.0);
        wallComp1.bgColor = [0.05, 0.05, 0.05];
        addGuide(wallComp1, 1, 1920 / 2);
        addGuide(wallComp1, 0, 1080 / 2);
        (function() {
            var tl = wallComp1.layers.addText("Right\n\n1920x1080px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(1920 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(40);
            tl.property("Position").setValue([1920/2, 1080/2]);
            // Seen while designing, never rendered into the playback files
            tl.guideLayer = true;
        })();
        // Link design comp -> Right export comp
        // native 1920x1080  |  group position x=1920 y=0  |  scale 100%
        (function() {
            var lyr = wallComp1.layers.add(designComp);
            lyr.comment = scriptLayerComment;
            lyr.moveToEnd();
            lyr.property("Scale").setValue([100.0000, 100.0000]);
            lyr.property("Position").setValue([128.00, 1080.00]);
        })();
                wallComp1.parentFolder = exportFolder;
        var masterName = "Main Wall_combined";
        var master = scriptComp(masterName, 4096, 2160, 1.0, 10, 60.0);
        master.bgColor = [0.05, 0.05, 0.05];
        addGuide(master, 1, 4096 / 2);
        addGuide(master, 0, 2160 / 2);
        (function() {
            var lyr = master.layers.add(wallComp0);
            lyr.comment = scriptLayerComment;
            lyr.property("Position").setValue([896, 270]);
        })();
        (function() {
            var lyr = master.layers.add(wallComp1);
            lyr.comment = scriptLayerComment;
            lyr.property("Position").setValue([2880, 540]);
        })();
        master.parentFolder = exportFolder;
    })();
    // -- Screen: Solo --------------------------------------
    (function() {
        // Design Content Here - work in this comp
        var designName = "Solo_design";
        var designComp = scriptComp(designName, 704, 352, 1.0, 10, 60.0);
        designComp.bgColor = [0.04, 0.02, 0.08];
        addGuide(designComp, 1, 704 / 2);
        addGuide(designComp, 0, 352 / 2);
        (function() {
            var tl = designComp.layers.addText("Solo\n704x352px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(704 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(35);
            tl.property("Position").setValue([704/2, 352/2]);
            tl.guideLayer = true;
        })();
        designComp.parentFolder = designFolder;
        var compName = "Solo";
        var comp = scriptComp(compName, 704, 352, 1.0, 10, 60.0);
        comp.bgColor = [0.05, 0.05, 0.05];
        addGuide(comp, 1, 704 / 2);
        addGuide(comp, 0, 352 / 2);
        (function() {
            var tl = comp.layers.addText("Solo\nROE Black Pearl 2 V2\n704x352px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(704 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(40);
            tl.property("Position").setValue([704/2, 352/2]);
            // Seen while designing, never rendered into the playback files
            tl.guideLayer = true;
        })();
            // Link design comp -> export comp (1:1, same resolution)
            (function() {
                var lyr = comp.layers.add(designComp);
                lyr.comment = scriptLayerComment;
                lyr.moveToEnd();
                lyr.property("Scale").setValue([100, 100]);
                lyr.property("Position").setValue([704/2, 352/2]);
            })();
            comp.parentFolder = exportFolder;
    })();
    app.endUndoGroup();
        alert("Velmarind: Created 6 composition(s) for 'Show: Main/Side'.\n\nDesign Content Here  \u2014  create your content in these comps.\nContent Layout for Export  \u2014  render these comps for LED playback.");
})();