// Given names common in English-language business correspondence, across the naming traditions its
// writers and readers come from. Knowing a first name is the strongest model-free sign of a person.
// Stored lower-case without accents; look names up through `isGivenName`.

const NAMES = `
aaron abby abdul abdullah abe abigail abraham ada adam adebayo adeline adrian adriana agnes ahmad ahmed aidan aileen
aisha akira alan alana albert alberto alec alejandro aleksandra alex alexander alexandra alexandre alexis alfie alfred
ali alice alicia alison alistair allan allison alma amanda amar amber amelia amir amit amy ana anand anastasia anders
andre andrea andreas andrei andres andrew andy angela angelica angus anil anita anja ann anna anne annette annie anthony
antoine anton antonia antonio anya april archie arjun arnold arthur arun asha ashley ashok astrid audrey austin ava
barbara barry bart beatrice beatriz becky belinda ben benjamin bernard bernadette beth bethany betty beverley bianca
bill billy bjorn blake bob bogdan bonnie boris brad bradley brandon brenda brendan brian bridget brigitte bruce bruno
bryan callum calvin cameron camille carl carla carlos carmen carol caroline carolyn carrie casey catherine cathy cecilia
cedric celia chantal charles charlie charlotte chen chidi chiara chinedu chloe chris christian christina christine
christopher chukwuma ciara claire clara clare claude claudia clive colin connor conor constance craig cristina cynthia
dai daisy dale damian damien dan dana daniel daniela danielle daniyal danny darren dave david dawn dean debbie deborah
declan deepak deirdre denise dennis derek desmond diana diane diego dimitri dimitrios dina dmitri dolores dominic
dominik donald donna doris dorothy douglas duncan dylan eamon ed eddie edgar edith edmund eduardo edward edwin eileen
elaine eleanor elena eli elias elijah elisa elisabeth elise eliza elizabeth ella ellen ellie eloise elsa emeka emil
emily emma emmanuel enrique eric erica erik erin ernest esther ethan eugene eva evan eve evelyn ewan fabian faisal
farah farid fatima felix fernando fiona florence frances francesca francesco francis francois frank franz fraser fred
freddie frederick freya gabriel gabriela gabrielle gail gareth gary gavin gemma geoffrey george georgia gerald gerard
gerhard giles gillian gina giovanni giulia giuseppe gloria gordon grace graham grant greg gregory greta gustav guy
gwen hamish hamza hana hannah hans harold harriet harry harvey hassan hayley hazel heather hector heidi helen helena
henrik henry herbert hilary holly howard hugh hugo iain ian ibrahim ida ifeoma igor imogen imran ines ingrid irene
iris isaac isabel isabella isabelle isla ismail ivan ivy jack jackie jacob jacqueline jade jake james jamie jan jane
janet janice jasmine jason javier jay jayne jean jeff jeffrey jenna jennifer jenny jeremy jerome jessica jill jim
jimmy joan joanna joanne jodie joe joel johan johann johanna john jon jonathan jordan jorge jose josef joseph josephine
josh joshua joy joyce juan judith judy julia julian julie julien juliet june justin kai kaitlyn karen karim karl
kate katherine kathleen kathryn katie katrin katya kay keith kelly ken kenneth kerry kevin khalid kieran kim kimberly
kirsty klaus kofi krishna kristen kumar kwame kyle lara laura lauren laurence lee leila lena leo leon leonard leslie
liam lily linda lindsay lisa liz lorenzo lorna louis louise lucas lucia lucy luigi luis lukas luke lydia lynn madeleine
magnus mahmoud maja malcolm mandy manuel marc marcel marco marcus margaret maria mariana marie marina mario marion mark
marta martha martin mary mason matilda matt matteo matthew maureen max maxine maya megan mehmet mei melanie melissa
mia michael michel michelle miguel mike mikhail milan miles millie miriam mohamed mohammed mohammad molly monica morgan
muhammad nadia naomi natalia natalie natasha nathan nathaniel neil nicholas nick nicola nicole nigel nikhil nikita
nikolai nina noah noel nora norman oliver olivia omar oscar owen pablo paddy pamela paolo patricia patrick paul paula
pauline pedro penelope penny peter petra philip philippa phoebe pierre pieter polly priya priyanka rachel rafael raj
rajesh ralph ramon raquel ravi ray raymond rebecca reza rhys ricardo richard rita rob robert roberta roberto robin
rodrigo roger rohan roland ronald rory rosa rosalind rose rosie ross rowan roy ruby rupert russell ruth ryan sabrina
sadia sally sam samantha samir samuel sandra sanjay sara sarah sasha scott sean sebastian sergei seth shane sharon
shaun sheila shirley siddharth simon simone siobhan sofia sonia sophia sophie stacey stanley stefan stefanie stella
stephanie stephen steve steven stewart stuart sunil susan suzanne sven sylvia tamara tanya tara ted teresa terry
thea theo theresa thomas tim timothy tina toby tobias todd tom tomas tony tracy trevor tristan tyler ursula valentina
valerie vanessa vera veronica victor victoria vijay vikram vincent violet virginia vivian vladimir walter wayne wei
wendy wilhelm will william winston xavier yasmin yusuf yuki yvonne zach zachary zara zoe zofia
`;

const GIVEN = new Set(NAMES.split(/\s+/).filter(Boolean));

/** Lower-cases and strips accents, so "José" and "Jose" are the same name. */
export function nameKey(word: string): string {
  // Most names are plain ASCII: no decomposition needed.
  if (/^[\x00-\x7f]*$/.test(word)) return word.toLowerCase();
  return word.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

export function isGivenName(word: string): boolean {
  return GIVEN.has(nameKey(word));
}
