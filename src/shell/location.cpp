/*
 * Defines the Location text that error_messages prints before "Programmfehler".
 */
#include "shell/location.h"

std::string Location;
