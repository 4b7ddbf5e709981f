// FB_SoundFX, least form: no sound module yet, so the volumes have nowhere to go.
#include "FB_SoundFX.h"

void setSoundVolumes(double, double) {}
