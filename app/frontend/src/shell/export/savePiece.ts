/**
 * How many bytes of a saved file go in one post to the host. WebKit holds a posted body twice over in
 * the host while handing it on, so a file sent in pieces costs the host twice a piece, not twice the file.
 */
export const SAVE_PIECE_BYTES = 8 * 1024 * 1024;
