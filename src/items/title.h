// items/title.h — the console title: the current item of each type and the system log.
#pragma once

void update_title();
