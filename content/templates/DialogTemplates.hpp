#pragma once
// Registers the common templates of the scene's pop-ups, masks and indicators (done once at start
// up; again puts the game's own builders back).
void registerDialogTemplates();
// The game scene's shared dialogs ("Dialog/..."), and the hidden monster sprite that feeds the
// monster information dialog; registerDialogTemplates includes them.
void registerSharedDialogTemplates();
