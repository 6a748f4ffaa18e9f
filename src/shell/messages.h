// shell/messages.h — the error messages printed from more than one place, each row with the
// error number it usually carries. A caller that knows the real cause of a failure passes
// that number instead. Texts take only "%s" words; print_message checks their count.
// To add a row: a message printed from two or more places goes here, one-off texts stay
// as print_error literals beside their code.
#pragma once
#include <cerrno>
#include <concepts>
#include <initializer_list>

struct Message {
    int code;          // the errno value shown after the text
    const char* text;  // "%s" receives each word in turn; no other conversion
};

namespace messages {
inline constexpr Message file_access{ENOENT, "Not possible to %s File File:\n%s"};
inline constexpr Message file_open_failed{ENOENT,
                                          "An error during:\n%s\nFile opening process might have occurred"};
inline constexpr Message unable_to_open{ENOENT, "Unable to open File:\n%s"};
inline constexpr Message missing_description{
    ENOENT, "Non-existant DESCRIPTION File in Directory descriptions/:\n%s"};
inline constexpr Message missing_path{ENOENT, "Inserted Path:\n%s\nrefers to non-existant File"};
inline constexpr Message existing_path{EPERM,
                                       "Inserted Path:\n%s\nrefers to an already existant File"};
inline constexpr Message rename_failed{EIO, "An error occured during File Renaming Process: \n%s"};
inline constexpr Message item_add_failed{EAGAIN, "Failed to add:\n%s\nto the %s Items List"};
inline constexpr Message no_items_loaded{EPERM,
                                         "There aren't any %s Items currently loaded in memory"};
inline constexpr Message select_failed{EFAULT, "Failed to select %s File"};
inline constexpr Message out_of_memory{ENOMEM,
                                       "An error occured during Heap Dynamic Memory Allocation"};
inline constexpr Message file_too_large{
    EFBIG, "File:\n%s\nis larger than the %s bytes a settings, colours or startup file may hold:"
           " not read"};
inline constexpr Message current_matrix_unallocated{EAGAIN, "CURRENT MATRIX CURRENTLY NOT ALLOCATED"};
}  // namespace messages

// The number of "%s" words a text takes; any other '%' stops the build.
consteval int message_word_count(const char* text) {
    int count = 0;
    for (; *text; ++text) {
        if (*text != '%') continue;
        if (text[1] != 's') throw "a message text takes only %s words";
        ++count;
        ++text;
    }
    return count;
}

// Prints `text` with each "%s" replaced by the next word, as print_error does with `code`.
// The words are never read as a format.
void print_message_words(int code, const char* text, std::initializer_list<const char*> words);

template <const Message& row, typename... Words>
    requires(std::convertible_to<Words, const char*> && ...)
void print_message(Words... words) {
    static_assert(message_word_count(row.text) == sizeof...(Words), "wrong number of words");
    print_message_words(row.code, row.text, {static_cast<const char*>(words)...});
}

// As above, with the number of the failure's real cause in place of the row's usual one.
template <const Message& row, typename... Words>
    requires(std::convertible_to<Words, const char*> && ...)
void print_message(int code, Words... words) {
    static_assert(message_word_count(row.text) == sizeof...(Words), "wrong number of words");
    print_message_words(code, row.text, {static_cast<const char*>(words)...});
}
