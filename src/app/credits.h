// app/credits.h — the short credits line and the full credits screen.
#pragma once

void show_credits(bool full);
