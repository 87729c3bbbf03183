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
    app.endUndoGroup();
        alert("Velmarind: Created 0 composition(s) for 'Show: Main/Side'.\n\nDesign Content Here  \u2014  create your content in these comps.\nContent Layout for Export  \u2014  render these comps for LED playback.");
})();