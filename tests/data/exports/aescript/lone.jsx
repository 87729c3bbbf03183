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
    // -- Screen: 1760\u00D71056 --------------------------------------
    (function() {
        // Design Content Here - work in this comp
        var designName = "1760\u00D71056_design";
        var designComp = scriptComp(designName, 1760, 1056, 1.0, 10, 60.0);
        designComp.bgColor = [0.04, 0.02, 0.08];
        addGuide(designComp, 1, 1760 / 2);
        addGuide(designComp, 0, 1056 / 2);
        (function() {
            var tl = designComp.layers.addText("1760\u00D71056\n1760x1056px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(1760 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(35);
            tl.property("Position").setValue([1760/2, 1056/2]);
            tl.guideLayer = true;
        })();
        designComp.parentFolder = designFolder;
        var compName = "1760\u00D71056";
        var comp = scriptComp(compName, 1760, 1056, 1.0, 10, 60.0);
        comp.bgColor = [0.05, 0.05, 0.05];
        addGuide(comp, 1, 1760 / 2);
        addGuide(comp, 0, 1056 / 2);
        (function() {
            var tl = comp.layers.addText("1760\u00D71056\nROE Black Pearl 2 V2\n1760x1056px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(1760 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(40);
            tl.property("Position").setValue([1760/2, 1056/2]);
            // Seen while designing, never rendered into the playback files
            tl.guideLayer = true;
        })();
            // Link design comp -> export comp (1:1, same resolution)
            (function() {
                var lyr = comp.layers.add(designComp);
                lyr.comment = scriptLayerComment;
                lyr.moveToEnd();
                lyr.property("Scale").setValue([100, 100]);
                lyr.property("Position").setValue([1760/2, 1056/2]);
            })();
            comp.parentFolder = exportFolder;
    })();
    // -- Screen: Stage \"A\" & <B> -- left-\u0001 --------------------------------------
    (function() {
        // Design Content Here - work in this comp
        var designName = "Stage \"A\" & <B> -- left-\u0001_design";
        var designComp = scriptComp(designName, 576, 432, 1.0, 10, 60.0);
        designComp.bgColor = [0.04, 0.02, 0.08];
        addGuide(designComp, 1, 576 / 2);
        addGuide(designComp, 0, 432 / 2);
        (function() {
            var tl = designComp.layers.addText("Stage \"A\" & <B> -- left-\u0001\n576x432px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(576 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(35);
            tl.property("Position").setValue([576/2, 432/2]);
            tl.guideLayer = true;
        })();
        designComp.parentFolder = designFolder;
        var compName = "Stage \"A\" & <B> -- left-\u0001";
        var comp = scriptComp(compName, 576, 432, 1.0, 10, 60.0);
        comp.bgColor = [0.05, 0.05, 0.05];
        addGuide(comp, 1, 576 / 2);
        addGuide(comp, 0, 432 / 2);
        (function() {
            var tl = comp.layers.addText("Stage \"A\" & <B> -- left-\u0001\nROE Black Onyx 3\n576x432px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(576 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(40);
            tl.property("Position").setValue([576/2, 432/2]);
            // Seen while designing, never rendered into the playback files
            tl.guideLayer = true;
        })();
            // Link design comp -> export comp (1:1, same resolution)
            (function() {
                var lyr = comp.layers.add(designComp);
                lyr.comment = scriptLayerComment;
                lyr.moveToEnd();
                lyr.property("Scale").setValue([100, 100]);
                lyr.property("Position").setValue([576/2, 432/2]);
            })();
            comp.parentFolder = exportFolder;
    })();
    // -- Screen: 3240\u00D71080 --------------------------------------
    (function() {
        // Design Content Here - work in this comp
        var designName = "3240\u00D71080_design";
        var designComp = scriptComp(designName, 3240, 1080, 1.0, 10, 60.0);
        designComp.bgColor = [0.04, 0.02, 0.08];
        addGuide(designComp, 1, 3240 / 2);
        addGuide(designComp, 0, 1080 / 2);
        (function() {
            var tl = designComp.layers.addText("3240\u00D71080\n3240x1080px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(3240 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(35);
            tl.property("Position").setValue([3240/2, 1080/2]);
            tl.guideLayer = true;
        })();
        designComp.parentFolder = designFolder;
        var compName = "3240\u00D71080";
        var comp = scriptComp(compName, 3240, 1080, 1.0, 10, 60.0);
        comp.bgColor = [0.05, 0.05, 0.05];
        addGuide(comp, 1, 3240 / 2);
        addGuide(comp, 0, 1080 / 2);
        (function() {
            var tl = comp.layers.addText("3240\u00D71080\nProjector (HD (1920\u00D71080))\n3240x1080px");
            tl.comment = scriptLayerComment;
            var tp = tl.property("Source Text"); var td = tp.value;
            td.fontSize = Math.max(1, Math.round(3240 / 40)); td.fillColor = [1,1,1];
            td.justification = ParagraphJustification.CENTER_JUSTIFY;
            tp.setValue(td); tl.property("Opacity").setValue(40);
            tl.property("Position").setValue([3240/2, 1080/2]);
            // Seen while designing, never rendered into the playback files
            tl.guideLayer = true;
        })();
            // Link design comp -> export comp (1:1, same resolution)
            (function() {
                var lyr = comp.layers.add(designComp);
                lyr.comment = scriptLayerComment;
                lyr.moveToEnd();
                lyr.property("Scale").setValue([100, 100]);
                lyr.property("Position").setValue([3240/2, 1080/2]);
            })();
            comp.parentFolder = exportFolder;
    })();
    app.endUndoGroup();
        alert("Velmarind: Created 6 composition(s) for 'Show: Main/Side'.\n\nDesign Content Here  \u2014  create your content in these comps.\nContent Layout for Export  \u2014  render these comps for LED playback.");
})();