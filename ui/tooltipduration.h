// SPDX-License-Identifier: MIT
#pragma once

// How long every tooltip of the program stays up, in milliseconds. Qt keeps this time per widget
// (by default one derived from the length of the text) and has no application-wide setting, so
// the program's own layer gives it, just before a tooltip shows, to every widget that has no time
// of its own; widgets created later are covered as well. Needs the application object.
void setApplicationToolTipDuration(int msec);
