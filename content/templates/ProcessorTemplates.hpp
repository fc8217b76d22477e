#pragma once
// Registers the templates of the game scene's full-screen processors (done once at start up; again
// puts the game's own builders back).
void registerProcessorTemplates();
