// FB_LevelEditor: the editor has no brushes or widgets yet.
#include "FB_LevelEditor.h"

FB_LevelEditor::FB_LevelEditor() {}
FB_LevelEditor::~FB_LevelEditor() {}

void FB_LevelEditor::enter() {}
void FB_LevelEditor::leave() {}
void FB_LevelEditor::update() {}
void FB_LevelEditor::draw() {}
