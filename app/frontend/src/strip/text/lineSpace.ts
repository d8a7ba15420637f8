/**
 * White space that stays on its line: "\s" without the line feed, carriage return, vertical tab, form
 * feed and the Unicode line and paragraph separators. For finders whose find is one line of a document.
 */
export const H = "[^\\S\\n\\r\\v\\f\\u2028\\u2029]";
