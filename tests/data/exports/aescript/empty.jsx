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
    app.endUndoGroup();
        alert("Velmarind: Created 0 composition(s) for 'Show: Main/Side'.\n\nDesign Content Here  \u2014  create your content in these comps.\nContent Layout for Export  \u2014  render these comps for LED playback.");
})();