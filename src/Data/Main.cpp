/*
 * Gives both statics the same values at load and in init.
 */
#include "Data/Main.h"

bool Main::verticalScreen = true;
double Main::fps = 0;

void Main::init() {
    verticalScreen = true;
    fps = 0;
}
