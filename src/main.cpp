/*
 * Exits with 0 when the built-in pin is 64 characters long, otherwise 1.
 */
#include "lib/version.hpp"

int main() { return velmora_red_lib::model_pin.size() == 64 ? 0 : 1; }
