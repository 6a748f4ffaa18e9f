// shell/messages.cpp — fills a message row's words in and reports it.
#include "shell/messages.h"

#include <string>

#include "shell/output.h"

void print_message_words(int code, const char* text, std::initializer_list<const char*> words) {
    std::string filled;
    auto word = words.begin();
    for (const char* c = text; *c; ++c) {
        if (c[0] == '%' && c[1] == 's' && word != words.end()) {
            filled += *word++;
            ++c;
        } else {
            filled += *c;
        }
    }
    print_error(code, "%s", filled.c_str());
}
